#pragma once
// The codes of tokens and of tree nodes: a node's Kind is the code of the token it was made from,
// except Negation, which the parser makes for a leading minus. End, Open and Close are token codes
// only; 28 to 30 are never produced, and a node of any kind not named here has the value 0.

namespace NodeKind {
constexpr int End = 0;
constexpr int Open = 1;
constexpr int Close = 2;
constexpr int Plus = 3;
constexpr int Minus = 4;
constexpr int Times = 5;
constexpr int Divide = 6;
constexpr int Number = 7;
constexpr int Variable = 8;
constexpr int Negation = 9;
constexpr int Cos = 10;
constexpr int Sin = 11;
constexpr int Tg = 12;
constexpr int Cotg = 13;
constexpr int Abs = 14;
constexpr int Sgn = 15;
constexpr int Sqrt = 16;
constexpr int Ln = 17;
constexpr int Exp = 18;
constexpr int ArcSin = 19;
constexpr int ArcCos = 20;
constexpr int ArcTan = 21;
constexpr int ArcCotg = 22;
constexpr int Sh = 23;
constexpr int Ch = 24;
constexpr int Th = 25;
constexpr int Cth = 26;
constexpr int Heaviside = 27;
constexpr int LastFunction = 30; // the parser takes 10 to 30 for a function name
constexpr int Power = 31;
} // namespace NodeKind
