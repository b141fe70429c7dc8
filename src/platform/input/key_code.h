/*
 * Keeps one table of keys and numbers from which the lists of keys are generated. VORNIC_KEYS
 * takes the name of a macro and applies it to each pair: the enum below uses both halves, while
 * the codec in key_code_codec.h makes a string of names and an array of codes whose positions
 * match. The table macro therefore stays defined after this header, and a new key is added in the
 * table alone.
 */
#pragma once

namespace vornic {

// Key bindings are stored by number, so a key keeps its number for good. A key that prints has that of its character.
// clang-format off
#define VORNIC_KEYS(KEY)                                                                                              \
  KEY(None, 0) KEY(Backspace, 8) KEY(Tab, 9) KEY(Return, 13) KEY(Escape, 27) KEY(Space, ' ') KEY(Delete, 127)         \
  KEY(Quote, '\'') KEY(Comma, ',') KEY(Minus, '-') KEY(Period, '.') KEY(Slash, '/') KEY(Semicolon, ';')               \
  KEY(Equals, '=') KEY(LeftBracket, '[') KEY(Backslash, '\\') KEY(RightBracket, ']') KEY(BackQuote, '`')              \
  KEY(Digit0, '0') KEY(Digit1, '1') KEY(Digit2, '2') KEY(Digit3, '3') KEY(Digit4, '4')                                \
  KEY(Digit5, '5') KEY(Digit6, '6') KEY(Digit7, '7') KEY(Digit8, '8') KEY(Digit9, '9')                                \
  KEY(A, 'a') KEY(B, 'b') KEY(C, 'c') KEY(D, 'd') KEY(E, 'e') KEY(F, 'f') KEY(G, 'g') KEY(H, 'h') KEY(I, 'i')         \
  KEY(J, 'j') KEY(K, 'k') KEY(L, 'l') KEY(M, 'm') KEY(N, 'n') KEY(O, 'o') KEY(P, 'p') KEY(Q, 'q') KEY(R, 'r')         \
  KEY(S, 's') KEY(T, 't') KEY(U, 'u') KEY(V, 'v') KEY(W, 'w') KEY(X, 'x') KEY(Y, 'y') KEY(Z, 'z')                     \
  KEY(UpArrow, 200) KEY(DownArrow, 201) KEY(LeftArrow, 202) KEY(RightArrow, 203)                                      \
  KEY(Insert, 204) KEY(Home, 205) KEY(End, 206) KEY(PageUp, 207) KEY(PageDown, 208)                                   \
  KEY(LeftShift, 210) KEY(RightShift, 211) KEY(LeftControl, 212) KEY(RightControl, 213)                               \
  KEY(LeftAlt, 214) KEY(RightAlt, 215)                                                                                \
  KEY(F1, 221) KEY(F2, 222) KEY(F3, 223) KEY(F4, 224) KEY(F5, 225) KEY(F6, 226)                                       \
  KEY(F7, 227) KEY(F8, 228) KEY(F9, 229) KEY(F10, 230) KEY(F11, 231) KEY(F12, 232)                                    \
  KEY(MouseLeft, 240) KEY(MouseRight, 241) KEY(MouseMiddle, 242)
// clang-format on

enum class KeyCode : int {
// KEY(Space, ' ') comes out as `Space = 32,`. Each number is written out, so adding or moving an
// entry leaves the others' values alone.
#define VORNIC_KEY_ENUMERATOR(name, number) name = number,
  // Two entries with one number would still compile, as two names for the same key, so a new
  // number must be free.
  VORNIC_KEYS(VORNIC_KEY_ENUMERATOR)
#undef VORNIC_KEY_ENUMERATOR
};

}  // namespace vornic
