#pragma once

#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QString>

#include <gtest/gtest.h>

namespace kwy::test {

// Whether `font` draws narrow and wide characters alike, as a fixed-pitch list
// needs to line its columns up: a run of each character takes the same width
// on screen. Measured, not read from the face's flags, which fontconfig leaves
// unset on some fixed-pitch faces.
inline ::testing::AssertionResult DrawsCharactersAlike(const QFont &font) {
  constexpr int Run = 10;
  const QFontMetrics metrics(font);
  const int width = metrics.horizontalAdvance(QString(Run, u'0'));
  for (QChar c : QStringLiteral("ilWM.:")) {
    const int other = metrics.horizontalAdvance(QString(Run, c));
    if (other != width)
      return ::testing::AssertionFailure()
             << QFontInfo(font).family().toStdString() << ": ten '" << c.toLatin1() << "' take "
             << other << " pixels, ten '0' " << width;
  }
  return ::testing::AssertionSuccess();
}

} // namespace kwy::test
