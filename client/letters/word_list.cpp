#include "client/letters/word_list.h"

namespace client {

// "\026" stops after three octal digits, so the accent letter that follows
// is a character of its own.
const Word kWords[] = {
    {"\026Becole", 0},       // école
    {"p\026Aere", 1},        // père
    {"m\026Aere", 1},        // mère
    {"fr\026Aere", 2},       // frère
    {"g\026Cateau", 1},      // gâteau
    {"gar\026Kcon", 3},      // garçon
    {"fen\026Cetre", 3},     // fenêtre
    {"\026Bel\026Aeve", 2},  // élève
    {"l\026Aa", 1},          // là
    {"for\026Cet", 3},       // forêt
    {"le\026Kcon", 2},       // leçon
    {"t\026Cete", 1},        // tête
    {"f\026Cete", 1},        // fête
    {"b\026Beb\026Be", 3},   // bébé
    {"caf\026Be", 3},        // café
    {"\026Bet\026Be", 0},    // été
    {"tr\026Aes", 2},        // très
    {"o\026Au", 1},          // où
    {"voil\026Aa", 4},       // voilà
    {"ma\026His", 2},        // maïs
    {"\026Cile", 0},         // île
    {"ch\026Cateau", 2},     // château
    {"h\026Copital", 1},     // hôpital
    {"ma\026Kcon", 2},       // maçon
    {"gla\026Kcon", 3},      // glaçon
    {"fran\026Kcais", 4},    // français
    {"\026Kca", 0},          // ça
    {"v\026Belo", 1},        // vélo
    {"z\026Aebre", 1},       // zèbre
    {"l\026Aevre", 1},       // lèvre
    {"cr\026Cepe", 2},       // crêpe
    {"b\026Caton", 1},       // bâton
    {"fl\026Cute", 2},       // flûte
    {"\026Bep\026Bee", 2},   // épée
    {"r\026Ceve", 1},        // rêve
    {"no\026Hel", 2},        // noël
    {"d\026Bej\026Aa", 3},   // déjà
    {"chat", 2},
    {"lune", 1},
    {"pomme", 1},
    {"lapin", 3},
    {"jardin", 0},
};
const uint8_t kWordCount = sizeof kWords / sizeof kWords[0];

}  // namespace client
