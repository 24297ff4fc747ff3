/*
 * Holds the English captions with which the About form's labels are created; AddLabel puts each
 * one into a named label. The arrays are constexpr wide strings, so they need no initialisation at
 * run time. A language loaded afterwards may overwrite any of them, and labels keep these texts
 * when it does not.
 */
#pragma once
// The About window's built-in English texts; a language file replaces each of them under
// "<component>.Caption" in the section "Menuvo_frmMenuvo_About".
namespace menuvo::about::texts {

// Shown bold at size 12 in a 277 x 34 label with word wrap, so a longer translation breaks onto a
// second line.
inline constexpr wchar_t kTitle[] = L"Thanks to the following people for their great contributions:";
inline constexpr wchar_t kProduct[] = L"Menuvo";
inline constexpr wchar_t kWarning[] = L"WARNING";
inline constexpr wchar_t kNotice1[] =
    L"This program is protected by copyright law and international treaties.";
inline constexpr wchar_t kNotice2[] = L"Copyright \u00A9 Zorvik.";
inline constexpr wchar_t kNotice3[] = L"All rights reserved.";
// The adjacent literals join into one string. The contributors' label wraps it within a width of
// 265 pixels, and the scroll timer moves that 379-pixel-tall label through the 165-pixel panel.
inline constexpr wchar_t kContributors[] =
    L"Anneliese Brandt, Tomas Oyelaran, Mirela Vasquez, Kenji Arakawa, Sofie Lindqvist, "
    L"Rafael Montoya, Ilse Vermeulen, Dmitri Sokolov, Amara Okafor, Lucia Ferrante, "
    L"Jonas Halvorsen, Priya Raman, Mateo Quiroga, Hanna Kowalczyk, Olivier Marchand, "
    L"Yuki Tanabe, Farid Haddad, Greta Sommer, Nikolai Petrov, Clara Esposito, "
    L"Tobias Lindner, Ayesha Siddiqui, Pieter de Groot, Marta Nowicka, Samuel Osei, "
    L"Elena Dragomir, Hugo Lefebvre, Ingrid Solberg, Carlos Benitez, Mei Lin Chow, "
    L"Viktor Horvath, Leonie Krause, Emeka Nwosu, Paula Lindgren, Stefan Albrecht, "
    L"Noor Rahimi, Giulia Romano, Erik Johansson, Lina Haddou, Martin Novak, "
    L"Ana Beatriz Costa, Felix Wagner, Sara Ben-David, Oskar Nyberg, Irene Papadopoulou, "
    L"Julien Roussel, Kateryna Bondar, Diego Salazar, Astrid Holm, Ravi Menon, "
    L"Beatrix Keller, Tomasz Zielinski, Chiara Galli, Mikael Virtanen, Zeynep Aydin, "
    L"Lukas Brenner, Fatima Zahra, Henrik Dahl, Camille Girard, Arjun Kapoor, "
    L"Teresa Almeida, Jan Dvorak, Rosa Jimenez, Matthias Ebner, Aiko Morimoto, "
    L"and everyone who sent us a translation, a bug report or a kind word.";

}  // namespace menuvo::about::texts
