/*
 * Hands on the system locale's decimal point if it is a single character from '!' to '~'.
 */
#include "platform/regional_separator.h"

#include "numbers/numbers.h"

#include <QLocale>

void UseRegionalDecimalSeparator() {
    const QString point = QLocale::system().decimalPoint();
    const bool plain = point.size() == 1 && point[0].unicode() > ' ' && point[0].unicode() < 127;
    SetDecimalSeparator(plain ? char(point[0].unicode()) : '.');
}
