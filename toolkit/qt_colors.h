#pragma once
// The one place where the program's $00BBGGRR colours meet Qt's.

#include <QColor>
#include <QRgb>

#include "toolkit/colors.h"

inline QRgb toQRgb(TColor c) {
    return qRgb(redOf(c), greenOf(c), blueOf(c));
}
inline TColor fromQRgb(QRgb q) {
    return rgbColor(qRed(q), qGreen(q), qBlue(q));
}
inline QColor toQColor(TColor c) {
    return QColor(redOf(c), greenOf(c), blueOf(c));
}
