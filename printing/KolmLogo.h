#pragma once

#include <QImage>

// The institution's logo as the timetable printout and the print preview show it, in its own size
// of 2175 x 1575 twips.
constexpr int kKolmLogoWidth = 2175;
constexpr int kKolmLogoHeight = 1575;
QImage kolmLogo();
