#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "controls/listview/list_icon_cache.h"
#include "controls/listview/row_painter.h"
#include "controls/listview/search_list_setup.h"
#include "pixel_surface.h"

namespace menuvo::controls {
namespace {

// A 300 x 23 off-screen surface with the pixels readable.
using Surface = testing::PixelSurface<300, 23>;

std::wstring ResourcesFolder() {
  const wchar_t* source = _wgetenv(L"MENUVO_SOURCE");
  return std::wstring(source ? source : L".") + L"\\data\\Resources\\";
}

struct Fixture : ::testing::Test {
  TRdListView list{nullptr};  // no window: only its skins, groups and columns are used
  ui::Font cell{L"Tahoma", 12};
  ui::Font group{L"Tahoma", 14};
  RowPaintContext ctx;
  void SetUp() override {
    ConfigureSearchList(list, ResourcesFolder());
    list.Columns()[0].Width = Surface::kW;
    ctx.item = &list.AllSkinItem;
    ctx.group = &list.AllSkinGroup;
    ctx.listColor = Rgb(255, 255, 255);
    ctx.cellFont = cell.Handle();
    ctx.groupFont = group.Handle();
    ctx.groupTextColor = ToColorRef(list.AllSkinGroup.GroupFont.GetColor());
    ctx.columns = &list.Columns();
  }
};

TEST_F(Fixture, HeaderRowShowsTheNameAndTheLine) {
  ASSERT_FALSE(list.AllSkinItem.ItemPic_BgSelect.Empty()) << "pictures not found";
  list.Items().AddToGroup(0)->SetCaption(L"Notepad");
  const TkListItem* header = list.Items()[0];
  ASSERT_TRUE(header->IsHeader());
  Surface s;
  const int textEnd = PaintHeaderRow(s.dc.Get(), RECT{0, 0, Surface::kW, Surface::kH}, *header, 0, RowState::Normal, ctx);
  ASSERT_GT(textEnd, 40);
  const COLORREF line = RGB(229, 229, 229), white = RGB(255, 255, 255);
  for (int x = textEnd + 16; x < Surface::kW - 15; ++x) {
    ASSERT_EQ(s.At(x, 12), line) << x;
    ASSERT_EQ(s.At(x, 11), white) << x;
    ASSERT_EQ(s.At(x, 13), white) << x;
  }
  EXPECT_EQ(s.At(textEnd + 15, 12), white);
  EXPECT_EQ(s.At(Surface::kW - 15, 12), white);
  // The name is drawn from x = 10 in the group colour (30, 50, 135).
  int firstInk = Surface::kW, exact = 0;
  for (int y = 0; y < Surface::kH; ++y)
    for (int x = 0; x < textEnd; ++x) {
      if (s.At(x, y) != white) firstInk = std::min(firstInk, x);
      if (s.At(x, y) == RGB(30, 50, 135)) ++exact;
    }
  EXPECT_GE(firstInk, 10);
  EXPECT_LE(firstInk, 12);
  EXPECT_GT(exact, 10);
}

// An image list of `count` solid red 16 x 16 images.
HIMAGELIST RedImages(int count) {
  HIMAGELIST images = ImageList_Create(16, 16, ILC_COLOR32, count, 1);
  Surface red;
  win::UniqueBrush brush(CreateSolidBrush(RGB(255, 0, 0)));
  RECT all{0, 0, Surface::kW, Surface::kH};
  FillRect(red.dc.Get(), &all, brush.Get());
  win::UniqueMemoryDc dc(CreateCompatibleDC(nullptr));
  for (int i = 0; i < count; ++i) {
    win::UniqueBitmap bitmap(CreateCompatibleBitmap(red.dc.Get(), 16, 16));
    HGDIOBJ old = SelectObject(dc.Get(), bitmap.Get());
    BitBlt(dc.Get(), 0, 0, 16, 16, red.dc.Get(), 0, 0, SRCCOPY);
    SelectObject(dc.Get(), old);
    ImageList_Add(images, bitmap.Get(), nullptr);
  }
  return images;
}

TEST(IconCopies, CoverageAndColourFromTheIconOverBlackAndOverWhite) {
  struct Case {
    uint32_t overBlack, overWhite, premultiplied;
  };
  const Case cases[] = {
      {0xFF0000, 0xFF0000, 0xFFFF0000},  // opaque red
      {0x000000, 0xFFFFFF, 0x00000000},  // nothing drawn
      {0x800000, 0xFF7F7F, 0x80800000},  // red at half coverage
      {0x102030, 0x112131, 0xFE102030},  // an edge where channels differ by one
      {0x000000, 0x000000, 0xFF000000},  // opaque black
  };
  for (const Case& c : cases)
    EXPECT_EQ(PremultipliedFromBlackAndWhite(c.overBlack, c.overWhite), c.premultiplied)
        << std::hex << c.overBlack << " " << c.overWhite;
}

// Rows drawn with the list's icon copies look as rows drawn straight from the image list
// (the system's small images, as the search results use), over a plain and a selected row.
TEST_F(Fixture, IconsFromCopiesLookAsIconsFromTheImageList) {
  SHFILEINFOW info{};
  HIMAGELIST system = reinterpret_cast<HIMAGELIST>(SHGetFileInfoW(
      L"x.txt", FILE_ATTRIBUTE_NORMAL, &info, sizeof info,
      SHGFI_SYSICONINDEX | SHGFI_SMALLICON | SHGFI_USEFILEATTRIBUTES));
  ASSERT_NE(system, nullptr);
  TkListItem& item = *list.Items().AddToGroup(0);
  item.SetCaption(L"Notepad");
  const RECT rect{0, 0, Surface::kW, Surface::kH};
  ListIconCopies copies;
  const int count = std::min(ImageList_GetImageCount(system), 6);
  ASSERT_GT(count, 0);
  for (int image = 0; image < count; ++image)
    for (RowState state : {RowState::Normal, RowState::Selected})
      for (int round = 0; round < 2; ++round) {  // the copy made, then the copy reused
        item.ImageIndex = image;
        Surface plain, copied, none;
        ctx.icons = nullptr;
        PaintItemRow(none.dc.Get(), rect, item, 1, state, {}, ctx);
        ctx.icons = system;
        ctx.iconCopies = nullptr;
        PaintItemRow(plain.dc.Get(), rect, item, 1, state, {}, ctx);
        ctx.iconCopies = &copies;
        PaintItemRow(copied.dc.Get(), rect, item, 1, state, {}, ctx);
        int differ = 0, drawn = 0;
        for (int y = 0; y < Surface::kH; ++y)
          for (int x = 0; x < 60; ++x) {
            const COLORREF a = plain.At(x, y), b = copied.At(x, y);
            drawn += a != none.At(x, y);
            for (int shift : {0, 8, 16})
              differ += std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > 2;
          }
        EXPECT_EQ(differ, 0) << "image " << image << " round " << round;
        if (image > 0) {
          EXPECT_GT(drawn, 10) << "no icon drawn for image " << image;
        }
      }
}

// The title image and the extended image stand before the header text, each moving it by
// its width and 5 pixels; indexes outside the image list take no room.
TEST_F(Fixture, GroupImagesComeBeforeTheHeaderText) {
  list.Items().AddToGroup(0)->SetCaption(L"Notepad");
  const TkListItem* header = list.Items()[0];
  TkListGroup& headerGroup = *list.Groups()[0];
  const RECT rect{0, 0, Surface::kW, Surface::kH};
  const int plainEnd = PaintHeaderRow(Surface().dc.Get(), rect, *header, 0, RowState::Normal, ctx);
  HIMAGELIST images = RedImages(2);
  ctx.groupImages = images;
  struct Case {
    int title, extended, shift;
  };
  for (Case c : {Case{-1, -1, 0}, Case{0, -1, 21}, Case{-1, 1, 21}, Case{1, 0, 42}, Case{2, -7, 0}}) {
    headerGroup.TitleImage = c.title;
    headerGroup.ExtendedImage = c.extended;
    Surface s;
    EXPECT_EQ(PaintHeaderRow(s.dc.Get(), rect, *header, 0, RowState::Normal, ctx), plainEnd + c.shift)
        << c.title << "," << c.extended;
    EXPECT_EQ(s.At(18, 11) == RGB(255, 0, 0), c.shift > 0) << c.title << "," << c.extended;
    if (c.shift == 42) {
      EXPECT_EQ(s.At(39, 11), RGB(255, 0, 0));
    }
  }
  ImageList_Destroy(images);
}

// Label lines stand where LabelAlignment puts them, ink and hit area alike; plain lines stay
// left. The cell is the whole 300-pixel row, its text starts at x = 10 (TextOffset).
TEST_F(Fixture, LabelLinesFollowTheLabelAlignment) {
  list.Columns()[0].ColumnType = TListColumnType::ltLabel;
  list.AllSkinItem.ItemLeftOffset = 0;
  TkListItem* item = list.Items().Add();
  item->SetCaption(L"Label");
  const RECT rect{0, 0, Surface::kW, Surface::kH};
  struct Case {
    TextAlign align;
    int inkFrom, inkTo;  // where the ink must lie
  };
  for (Case c : {Case{TextAlign::Left, 10, 60}, Case{TextAlign::Center, 125, 185}, Case{TextAlign::Right, 240, 300}}) {
    list.AllSkinItem.LabelAlignment = c.align;
    Surface s;
    PaintItemRow(s.dc.Get(), rect, *item, 0, RowState::Normal, RowNeighbours{}, ctx);
    int first = Surface::kW, last = -1;
    for (int y = 0; y < Surface::kH; ++y)
      for (int x = 0; x < Surface::kW; ++x)
        if (GetRValue(s.At(x, y)) < 128) first = std::min(first, x), last = std::max(last, x);
    EXPECT_GE(first, c.inkFrom) << int(c.align);
    EXPECT_LT(last, c.inkTo) << int(c.align);
    const POINT onInk{(first + last) / 2, 11};
    EXPECT_EQ(HitRow(s.dc.Get(), onInk, rect, *item, 0, ctx).part, CellPart::Label) << int(c.align);
    const POINT offInk{first > 150 ? 30 : 270, 11};
    EXPECT_EQ(HitRow(s.dc.Get(), offInk, rect, *item, 0, ctx).part, CellPart::Cell) << int(c.align);
  }
}

TEST_F(Fixture, HoverAndSelectionLooksComeFromThePictures) {
  TkListItem* item = list.Items().AddToGroup(0);
  const ui::Bitmap32& hover = list.AllSkinItem.ItemPic_BgHover.Bitmap();
  const ui::Bitmap32& select = list.AllSkinItem.ItemPic_BgSelect.Bitmap();
  auto rgb = [](unsigned v) { return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF); };
  struct Case {
    RowState state;
    bool hot;
    Color hoverColor;
    COLORREF middle;
  };
  const Case cases[] = {
      {RowState::Normal, false, kColorDesktop, RGB(255, 255, 255)},
      {RowState::Hot, true, kColorDesktop, rgb(hover.Pixel(hover.Width() / 2, 11))},
      {RowState::Selected, false, kColorDesktop, rgb(select.Pixel(select.Width() / 2, 11))},
      {RowState::Selected, true, kColorDesktop, rgb(select.Pixel(select.Width() / 2, 11))},
      {RowState::Hot, true, kColorNone, RGB(255, 255, 255)},  // hover look switched off
  };
  for (const Case& c : cases) {
    list.AllSkinItem.ItemHoverColor = c.hoverColor;
    Surface s;
    RowNeighbours around;
    around.hot = c.hot;
    PaintItemRow(s.dc.Get(), RECT{0, 0, Surface::kW, Surface::kH}, *item, 1, c.state, around, ctx);
    EXPECT_EQ(s.At(150, 11), c.middle) << int(c.state) << " hot " << c.hot;
  }
}

// Dark pixels (all channels below 128) inside a rectangle of the surface.
int DarkPixels(const Surface& s, RECT r) {
  int n = 0;
  for (int y = std::max<LONG>(r.top, 0); y < std::min<LONG>(r.bottom, Surface::kH); ++y)
    for (int x = std::max<LONG>(r.left, 0); x < std::min<LONG>(r.right, Surface::kW); ++x) {
      const COLORREF c = s.At(x, y);
      if (GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128) ++n;
    }
  return n;
}

TEST_F(Fixture, CheckBoxCellsShowTheirState) {
  list.Columns()[0].ColumnType = TListColumnType::ltCheckbox;
  TkListItem* item = list.Items().AddToGroup(0);
  const RECT inside{13, 6, 23, 16};  // the box stands at x 10..26, y 3..19
  for (const wchar_t* text : {L"1", L"0", L"x"}) {
    item->SetCaption(text);
    Surface s;
    PaintItemRow(s.dc.Get(), RECT{0, 0, Surface::kW, Surface::kH}, *item, 1, RowState::Normal, {}, ctx);
    if (std::wstring(text) == L"1")
      EXPECT_GT(DarkPixels(s, inside), 5) << "checked";
    else
      EXPECT_EQ(DarkPixels(s, inside), 0) << "unchecked: " << std::string(text, text + 1);
    EXPECT_EQ(s.At(60, 11), RGB(255, 255, 255));  // no text is drawn for a check box cell
  }
}

TEST_F(Fixture, ExpandButtonStandsAtTheRightEndOfTheHeaderRow) {
  list.Items().AddToGroup(0)->SetCaption(L"Notepad");
  const TkListItem* header = list.Items()[0];
  const RECT button{Surface::kW - 31, 3, Surface::kW - 15, 19};
  for (TkGroupBtnAlign align : {TkGroupBtnAlign::tkgNone, TkGroupBtnAlign::tkgRight}) {
    list.Groups()[0]->GroupExpandBtnAlign = align;
    Surface s;
    PaintHeaderRow(s.dc.Get(), RECT{0, 0, Surface::kW, Surface::kH}, *header, 0, RowState::Normal, ctx);
    if (align == TkGroupBtnAlign::tkgNone) {
      EXPECT_EQ(DarkPixels(s, button), 0);
      EXPECT_EQ(s.At(Surface::kW - 16, 12), RGB(229, 229, 229));  // the line runs on
    } else {
      EXPECT_GT(DarkPixels(s, button), 3);  // the arrow
      EXPECT_EQ(s.At(Surface::kW - 15 - 33, 12), RGB(255, 255, 255));  // the line makes room
    }
  }
}

TEST_F(Fixture, HoveredLabelTakesTheHoverColour) {
  list.Columns()[0].ColumnType = TListColumnType::ltLabel;
  TkListItem* item = list.Items().AddToGroup(0);
  item->SetCaption(L"Open the folder");
  auto blue = [](const Surface& s) {
    int n = 0;
    for (int y = 0; y < Surface::kH; ++y)
      for (int x = 0; x < 120; ++x) n += s.At(x, y) == RGB(0, 0, 255);
    return n;
  };
  for (bool hot : {false, true}) {
    ctx.hot = hot ? PartRef{1, 0, CellPart::Label, 0} : PartRef{};
    Surface s;
    PaintItemRow(s.dc.Get(), RECT{0, 0, Surface::kW, Surface::kH}, *item, 1, RowState::Normal, {}, ctx);
    if (hot)
      EXPECT_GT(blue(s), 10);
    else
      EXPECT_EQ(blue(s), 0);
  }
}

TEST(CellLines, SplitsAndMarksLabelLines) {
  struct Case {
    const wchar_t* text;
    TListColumnType type;
    std::vector<CellLine> lines;
  };
  using T = TListColumnType;
  const Case cases[] = {
      {L"Notepad", T::ltNormalIconCaption, {{L"Notepad", false}}},
      {L"Notepad", T::ltIconCaption, {{L"Notepad", true}}},
      {L"//Name\r\r@@C:\\path", T::ltNormalIconCaption, {{L"Name", false}, {L"C:\\path", true}}},
      {L"a\r\rb", T::ltNormalIconCaption, {{L"a", true}, {L"b", false}}},
      {L"a\rb", T::ltNormalIconCaption, {{L"a\rb", false}}},
      {L"", T::ltNormalIconCaption, {{L"", false}}},
  };
  for (const Case& c : cases) {
    const auto lines = SplitCellLines(c.text, c.type);
    ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].text, c.lines[i].text);
      EXPECT_EQ(lines[i].label, c.lines[i].label) << c.text << " line " << i;
    }
  }
}

TEST(GroupLine, HalfWidthWithFiftyPercent) {
  TkLVSkinGroup skin;
  skin.GroupLineHeight = 1;
  skin.GroupLineRightPer = 50;
  const LineSpan span = GroupLineSpan(skin, RECT{0, 0, 300, 23}, 85, 0);
  EXPECT_EQ(span.left, 101);
  EXPECT_EQ(span.right, 100 + (285 - 100) / 2);
  EXPECT_EQ(span.top, 12);
}

TEST(RowBackground, StripingAndItemColours) {
  TkLVSkinItem skin;
  const Color list = Rgb(100, 100, 100);
  EXPECT_FALSE(RowBackgroundFor(skin, list, 3, kColorDefault).striped);  // step 0: all ordinary
  skin.ItemDrawStep = 1;
  EXPECT_FALSE(RowBackgroundFor(skin, list, 2, kColorDefault).striped);
  const RowBackground odd = RowBackgroundFor(skin, list, 3, kColorDefault);
  EXPECT_TRUE(odd.striped);
  EXPECT_EQ(odd.color, Rgb(160, 160, 160));  // derived: lightened by 60
  EXPECT_EQ(RowBackgroundFor(skin, list, 2, Rgb(1, 2, 3)).color, Rgb(1, 2, 3));
  EXPECT_EQ(RowBackgroundFor(skin, list, 2, 1).color, list);  // 1 is no override
}

}  // namespace
}  // namespace menuvo::controls
