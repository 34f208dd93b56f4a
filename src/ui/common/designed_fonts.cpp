#include "ui/common/designed_fonts.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

#include <cstddef>

namespace kwy {

namespace {

// Narrow and wide characters: a face draws runs of them all alike only when it
// is fixed-pitch, and a proportional face draws the first narrower than the
// third. Runs, as a list shows them: rounded advances of single characters
// can agree where the runs do not.
constexpr char16_t Narrow = u'i';
constexpr char16_t Wide = u'W';
constexpr char16_t ProbeCharacters[] = {Narrow, u'l', Wide, u'M', u'0', u' '};
constexpr int ProbeRun = 10;

// After the designed family and the system's font, the families that common
// Windows and Linux desktops ship, and last the generic name that fontconfig
// maps to the desktop's own choice.
constexpr const char *DesignedFixedFamily = "Courier New";
constexpr const char *FixedFamilies[] = {"DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono",
                                         "Nimbus Mono PS",   "Cousine",        "Consolas",
                                         "monospace"};
constexpr const char *DesignedPanelFamily = "Tahoma";
constexpr const char *PanelFamilies[] = {"DejaVu Sans", "Noto Sans", "Liberation Sans",
                                         "Segoe UI",    "Arial",     "Nimbus Sans",
                                         "sans-serif"};

enum class Pitch { Fixed, Proportional };

template <std::size_t N>
QStringList Candidates(const char *designed, QFontDatabase::SystemFont system,
                       const char *const (&common)[N]) {
  QStringList families{QString::fromLatin1(designed), QFontDatabase::systemFont(system).family()};
  for (const char *family : common)
    families << QString::fromLatin1(family);
  return families;
}

QFont Requested(const QString &family, Pitch pitch, int pixelSize, QFont::Weight weight) {
  QFont font(family);
  font.setStyleHint(pitch == Pitch::Fixed ? QFont::TypeWriter : QFont::SansSerif);
  font.setFixedPitch(pitch == Pitch::Fixed);
  font.setPixelSize(pixelSize);
  font.setWeight(weight);
  return font;
}

// Whether the face `font` resolves to has every probe character of its own
// and advances them as `pitch` says.
bool DrawsAs(const QFont &font, Pitch pitch) {
  const QFontMetrics metrics(font);
  for (char16_t c : ProbeCharacters)
    if (!metrics.inFont(QChar(c)))
      return false;
  const auto run = [&metrics](char16_t c) {
    return metrics.horizontalAdvance(QString(ProbeRun, QChar(c)));
  };
  const int narrow = run(Narrow);
  if (pitch == Pitch::Proportional)
    return narrow < run(Wide);
  for (char16_t c : ProbeCharacters)
    if (run(c) != narrow)
      return false;
  return true;
}

// The first candidate whose face draws as `pitch` says; the designed family
// when none does, so the window still shows its texts.
QFont FirstDrawing(const QStringList &families, Pitch pitch, int pixelSize, QFont::Weight weight) {
  for (const QString &family : families) {
    const QFont font = Requested(family, pitch, pixelSize, weight);
    if (DrawsAs(font, pitch))
      return font;
  }
  return Requested(families.front(), pitch, pixelSize, weight);
}

} // namespace

QFont FixedPitchFont(int pixelSize, QFont::Weight weight) {
  return FirstDrawing(Candidates(DesignedFixedFamily, QFontDatabase::FixedFont, FixedFamilies),
                      Pitch::Fixed, pixelSize, weight);
}

QFont PanelFont(int pixelSize) {
  return FirstDrawing(Candidates(DesignedPanelFamily, QFontDatabase::GeneralFont, PanelFamilies),
                      Pitch::Proportional, pixelSize, QFont::Normal);
}

} // namespace kwy
