// Generates a deterministic synthetic file tree for the index benchmark: about a million
// empty files in fifty thousand folders, with names of the kinds found on real disks
// (documents, photos, libraries, programs, sources, hashes, versions, a few non-ASCII).
//   trovix_gen_tree ROOT [files] [folders]
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Seeded once in main and drawn in a fixed order. Each Next adds a constant to state and mixes the
// sum, so equal arguments draw the same sequence.
struct Random {  // splitmix64: the same tree on every machine
  uint64_t state;
  uint64_t Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Maps the value into [0, n) by remainder; n must be nonzero.
  size_t Below(size_t n) { return size_t(Next() % n); }
  // Keeps the top 53 bits and divides by 2^53, giving a double in [0, 1) that never reaches 1;
  // main's index arithmetic relies on that.
  double Unit() { return double(Next() >> 11) / double(1ull << 53); }
};

const char* const kWords[] = {
    "report", "invoice", "photo", "holiday", "budget", "notes", "meeting", "project", "draft",
    "final", "backup", "setup", "update", "install", "driver", "network", "audio", "video",
    "display", "printer", "config", "settings", "cache", "index", "data", "image", "icon",
    "theme", "font", "library", "module", "plugin", "service", "client", "server", "window",
    "controller", "manager", "helper", "util", "parser", "render", "engine", "core", "test",
    "sample", "example", "readme", "license", "changelog", "schedule", "resume", "letter",
    "contract", "summary", "presentation", "spreadsheet", "music", "song", "album", "track",
    "movie", "episode", "camera", "scan", "receipt", "statement", "tax", "family", "garden",
    "recipe", "travel", "wedding", "birthday", "school", "homework", "thesis", "paper",
    "chapter", "book", "story", "journal", "diary", "game", "save", "level", "map", "sprite",
    "shader", "texture", "model", "mesh", "sound", "voice", "kernel", "boot", "firmware",
    "storage", "volume", "device", "keyboard", "mouse", "monitor", "battery", "power"};
const char* const kFolderWords[] = {
    "src", "lib", "bin", "include", "docs", "Documents", "Photos", "Program Files", "Microsoft",
    "drivers", "assets", "images", "cache", "build", "Release", "Debug", "locale", "en-US",
    "fonts", "plugins", "modules", "resources", "Music", "Videos", "Archive", "Projects",
    "Downloads", "Common Files", "System", "config", "share", "node_modules", "vendor",
    "packages", "tests", "tools", "scripts", "templates", "Backup", "Old", "New folder"};
// .txt, .jpg and .dll appear twice, so each is drawn with chance 2 in 34, twice that of .h.
const char* const kExtensions[] = {
    ".txt", ".txt", ".jpg", ".jpg", ".JPG", ".png", ".dll", ".dll", ".DLL", ".exe", ".lnk",
    ".h", ".cpp", ".c", ".py", ".js", ".json", ".xml", ".log", ".so", ".pdf", ".docx", ".xlsx",
    ".mp3", ".sys", ".ini", ".dat", ".tmp", ".html", ".css", ".md", ".zip", ".msi", ".mui"};
const char* const kUnicode[] = {"Caf\xC3\xA9 menu", "\xC3\x9C" "bersicht", "na\xC3\xAFve",
                                "\xD0\x9C\xD0\xBE\xD1\x81\xD0\xBA\xD0\xB2\xD0\xB0",
                                "\xE6\x97\xA5\xE6\x9C\xAC", "Se\xC3\xB1or"};

template <typename T, size_t N>
const char* Pick(Random& r, T (&list)[N]) { return list[r.Below(N)]; }

// Uppercases only an ASCII lowercase first byte; a name starting with any other byte, UTF-8
// included, comes back unchanged.
std::string Capitalized(std::string w) {
  if (!w.empty() && w[0] >= 'a' && w[0] <= 'z') w[0] = char(w[0] - 32);
  return w;
}

std::string Hex(Random& r, int digits) {
  static const char* kDigits = "0123456789abcdef";
  std::string s;
  for (int i = 0; i < digits; ++i) s += kDigits[r.Below(16)];
  return s;
}

// Picks one of ten shapes with equal chance, and the default (7 to 9, 30%) is a plain word plus
// extension. The extension is drawn first in every case, used or not. For example, case 0 gives
// IMG_ and a number from 1000 to 9999 with .JPG, and case 4 gives word-word-3.17 plus the
// extension.
std::string FileName(Random& r) {
  const char* ext = Pick(r, kExtensions);
  switch (r.Below(10)) {
    case 0: return std::string("IMG_") + std::to_string(1000 + r.Below(9000)) + ".JPG";
    case 1: return Hex(r, 8 + int(r.Below(9))) + ".tmp";
    case 2: return std::string("lib") + Pick(r, kWords) + (r.Below(2) ? ".so." + std::to_string(r.Below(4)) : ".dll");
    case 3: return Capitalized(Pick(r, kWords)) + Capitalized(Pick(r, kWords)) + ext;
    case 4: return std::string(Pick(r, kWords)) + "-" + Pick(r, kWords) + "-" +
                   std::to_string(r.Below(5)) + "." + std::to_string(r.Below(20)) + ext;
    case 5: return Capitalized(Pick(r, kWords)) + " " + Pick(r, kWords) + " (" +
                   std::to_string(1 + r.Below(3)) + ")" + ext;
    // Only one call in twenty of this case, 1 in 200 overall, takes a non-ASCII name; the rest get
    // a word and a number below 100000.
    case 6: return r.Below(20) == 0 ? std::string(Pick(r, kUnicode)) + ext
                                    : std::string(Pick(r, kWords)) + "_" + std::to_string(r.Below(100000)) + ext;
    default: return std::string(Pick(r, kWords)) + ext;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s ROOT [files] [folders]\n", argv[0]);
    return 2;
  }
  const std::string root = argv[1];
  const size_t files = argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1000000;
  const size_t folders = argc > 3 ? std::strtoul(argv[3], nullptr, 10) : 50000;
  Random r{20240611};
  // mkdir fails when ROOT exists, so each run needs a fresh path.
  if (mkdir(root.c_str(), 0755) != 0) {
    std::perror("mkdir root");
    return 1;
  }
  std::vector<std::string> paths{root};
  std::unordered_set<std::string> taken;
  // Records full paths in taken and returns a name free in that folder. On a clash it tries n = 2,
  // 3, ...: it inserts _n before the first dot after the first character (notes.txt becomes
  // notes_2.txt), or appends a blank and n when there is no such dot (Backup becomes Backup 2).
  // Folders and files share the set.
  auto unique = [&](size_t parent, std::string name) {
    std::string candidate = name;
    for (int n = 2; !taken.insert(paths[parent] + "/" + candidate).second; ++n) {
      const size_t dot = name.find('.', 1);
      candidate = dot == std::string::npos ? name + " " + std::to_string(n)
                                           : name.substr(0, dot) + "_" + std::to_string(n) + name.substr(dot);
    }
    return candidate;
  };
  for (size_t i = 1; i < folders; ++i) {
    const double u = r.Unit();
    // Because u is below 1, parent stays below i, so the parent was already created. Cubing leans
    // toward early folders: i = 1000 and u = 0.5 give parent 125.
    const size_t parent = size_t(double(i) * u * u * u);  // mostly shallow, some deep
    // Two folders in three take a common folder name; the rest get a word plus s, or a blank and a
    // number below 100.
    std::string name = r.Below(3) ? std::string(Pick(r, kFolderWords))
                                  : std::string(Pick(r, kWords)) + (r.Below(2) ? "s" : " " + std::to_string(r.Below(100)));
    paths.push_back(paths[parent] + "/" + unique(parent, name));
    if (mkdir(paths.back().c_str(), 0755) != 0) {
      std::perror(paths.back().c_str());
      return 1;
    }
  }
  for (size_t i = 0; i < files; ++i) {
    // The product of two values below 1 keeps the index below folders, inside paths, and leans
    // toward low indices: 50000 * 0.9 * 0.1 gives folder 4500.
    const size_t folder = size_t(double(folders) * r.Unit() * r.Unit());  // some folders crowded
    // The file halfway through gets this fixed name. Any other drawn name containing the same hex
    // gets an x in front, so no other file has exactly that name.
    std::string name = i == files / 2 ? std::string("cache_5987baf1.tmp") : FileName(r);
    if (name.find("5987baf1") != std::string::npos && i != files / 2) name = "x" + name;
    const std::string path = paths[folder] + "/" + unique(folder, name);
    // O_EXCL makes a clash fail rather than reuse an existing file; each file is created empty and
    // closed at once.
    const int fd = open(path.c_str(), O_CREAT | O_WRONLY | O_EXCL, 0644);
    if (fd < 0) {
      std::perror(path.c_str());
      return 1;
    }
    close(fd);
  }
  std::printf("%zu files in %zu folders under %s\n", files, folders, root.c_str());
  return 0;
}
