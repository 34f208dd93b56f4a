#include "core/lang/lang_format.h"

namespace kwy {

namespace {

// Digits of a width or precision; stops at a sane bound so that a hostile
// "%99999999999d" neither overflows nor allocates much.
constexpr int MaxFieldWidth = 1000;

int ReadNumber(QStringView text, qsizetype &i) {
  int value = 0;
  while (i < text.size() && text[i] >= u'0' && text[i] <= u'9') {
    value = std::min(MaxFieldWidth, value * 10 + (text[i].unicode() - u'0'));
    ++i;
  }
  return value;
}

// Parses the placeholder whose "%" is at `start`; kind Unknown when it is none.
LangPlaceholder ParsePlaceholder(QStringView format, qsizetype start) {
  LangPlaceholder p;
  p.start = start;
  p.length = 1;
  qsizetype i = start + 1;
  for (; i < format.size(); ++i) {
    if (format[i] == u'-')
      p.leftAlign = true;
    else if (format[i] == u'0')
      p.zeroPad = true;
    else
      break;
  }
  p.width = ReadNumber(format, i);
  if (i < format.size() && format[i] == u'.') {
    ++i;
    p.precision = ReadNumber(format, i);
  }
  if (i >= format.size())
    return {LangArgKind::Unknown, start, 1};
  const char16_t conversion = format[i].unicode();
  if (conversion == u's')
    p.kind = LangArgKind::String;
  else if (conversion == u'i' || conversion == u'd')
    p.kind = LangArgKind::Integer;
  else
    return {LangArgKind::Unknown, start, 1};
  p.length = i + 1 - start;
  return p;
}

QString Pad(QString text, const LangPlaceholder &p, QChar fill) {
  if (text.size() >= p.width)
    return text;
  const QString padding(p.width - text.size(), fill);
  if (p.leftAlign)
    return text + padding;
  // Zeros go between the sign and the digits.
  if (fill == u'0' && text.startsWith(u'-'))
    return u'-' + padding + text.mid(1);
  return padding + text;
}

QString FormatInteger(qlonglong value, const LangPlaceholder &p) {
  QString digits = QString::number(value < 0 ? -(value + 1) + 1ull : qulonglong(value));
  if (p.precision > digits.size())
    digits.prepend(QString(p.precision - digits.size(), u'0'));
  if (value < 0)
    digits.prepend(u'-');
  // As in C, a precision turns zero padding off.
  const bool zeros = p.zeroPad && !p.leftAlign && p.precision < 0;
  return Pad(digits, p, zeros ? u'0' : u' ');
}

QString FormatArgument(const QVariant &arg, const LangPlaceholder &p) {
  if (p.kind == LangArgKind::Integer) {
    bool isNumber = false;
    const qlonglong value = arg.toLongLong(&isNumber);
    if (isNumber)
      return FormatInteger(value, p);
  }
  QString text = arg.toString();
  if (p.kind == LangArgKind::String && p.precision >= 0)
    text.truncate(p.precision);
  return Pad(text, p, u' ');
}

// Walks `format`, handing literal text (with "%%" already a single "%") to
// `literal` and each placeholder to `placeholder`.
template <typename Literal, typename Placeholder>
void ScanFormat(QStringView format, Literal literal, Placeholder placeholder) {
  qsizetype plain = 0; // start of the literal text not handed on yet
  for (qsizetype i = 0; i < format.size(); ++i) {
    if (format[i] != u'%')
      continue;
    literal(format.mid(plain, i - plain));
    if (i + 1 < format.size() && format[i + 1] == u'%') {
      literal(u"%");
      plain = i + 2;
      ++i;
      continue;
    }
    const LangPlaceholder p = ParsePlaceholder(format, i);
    placeholder(p);
    plain = i + p.length;
    i = plain - 1;
  }
  literal(format.mid(plain));
}

} // namespace

QList<LangPlaceholder> LangPlaceholders(QStringView format) {
  QList<LangPlaceholder> placeholders;
  ScanFormat(
      format, [](QStringView) {}, [&](const LangPlaceholder &p) { placeholders.append(p); });
  return placeholders;
}

QString FormatLangText(QStringView format, const QList<QVariant> &args) {
  QString result;
  result.reserve(format.size());
  qsizetype next = 0; // next argument
  ScanFormat(
      format, [&](QStringView text) { result += text; },
      [&](const LangPlaceholder &p) {
        if (p.kind == LangArgKind::Unknown || next >= args.size())
          result += format.mid(p.start, p.length);
        else
          result += FormatArgument(args[next++], p);
      });
  return result;
}

} // namespace kwy
