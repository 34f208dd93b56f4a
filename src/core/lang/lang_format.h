#pragma once

#include <QList>
#include <QString>
#include <QStringView>
#include <QVariant>

namespace kwy {

// Language texts used as formats carry printf-like placeholders: "%s" for a
// string, "%i" or "%d" for an integer, each with optional flags ("-" to align
// left, "0" to pad with zeros), a width and a precision ("%.5d": at least five
// digits; "%.3s": at most three characters). "%%" is a percent sign.
enum class LangArgKind { String, Integer, Unknown };

struct LangPlaceholder {
  LangArgKind kind = LangArgKind::Unknown;
  qsizetype start = 0;  // index of the "%"
  qsizetype length = 0; // the whole placeholder, "%" included
  bool leftAlign = false;
  bool zeroPad = false;
  int width = 0;
  int precision = -1; // -1: none
};

// The placeholders of `format` in order of appearance. A "%" that starts no
// placeholder ("% ", "%x", a "%" at the end) is listed with kind Unknown and
// length 1; "%%" is not listed.
QList<LangPlaceholder> LangPlaceholders(QStringView format);

// `format` with its placeholders replaced by `args` in order. A placeholder
// without an argument left, and an Unknown one, stays as it stands; surplus
// arguments are ignored. An integer placeholder given a value that is no
// number shows the value's text.
QString FormatLangText(QStringView format, const QList<QVariant> &args);

template <typename... Args> QString FormatLangText(QStringView format, const Args &...args) {
  return FormatLangText(format, QList<QVariant>{QVariant(args)...});
}

} // namespace kwy
