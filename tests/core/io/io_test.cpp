/*
 * Checks the reading and writing of little-endian fields and strings over byte arrays, and the
 * conversion of text to and from the ANSI and OEM code pages. Most reader cases lay a reader over
 * a few literal bytes, ask for more than is there and then look at the failure state. The string
 * case feeds a writer's output to a reader, so the two must agree on the layout.
 */
#include "core/io/byte_reader.h"
#include "core/io/byte_writer.h"
#include "core/platform/code_page.h"

#include <gtest/gtest.h>

using namespace kwy;

TEST(ByteReader, LittleEndianFieldsAndStickyFailure) {
  const QByteArray data("\x01\x02\x03\x04\x05\x06\x07", 7);
  ByteReader in(data);
  EXPECT_EQ(in.U8(), 0x01);
  // The fields of 1, 2 and 4 bytes use up exactly the 7 given, so the reader is at its end without
  // having failed; it takes one more read to fail it.
  EXPECT_EQ(in.U16(), 0x0302);
  EXPECT_EQ(in.U32(), 0x07060504u);
  EXPECT_TRUE(in.Ok());
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(in.U16(), 0);
  EXPECT_TRUE(in.Failed());
  in.Seek(0);
  EXPECT_EQ(in.U8(), 0); // a failed reader stays failed
}

TEST(ByteReader, ShortFieldFailsWithoutReadingPart) {
  const QByteArray three("\xAA\xBB\xCC", 3);
  ByteReader in(three);
  // Three of the four bytes are there, yet the result is 0 and not 0xCCBBAA.
  EXPECT_EQ(in.U32(), 0u);
  EXPECT_TRUE(in.Failed());
  const QByteArray four(4, 'x');
  ByteReader skipper(four);
  skipper.Skip(5);
  EXPECT_TRUE(skipper.Failed());
  ByteReader negative(four);
  negative.Skip(-1);
  EXPECT_TRUE(negative.Failed());
}

TEST(ByteReader, FailedAtIsWhereTheFirstFailingReadStarted) {
  const QByteArray five("\x01\x02\x03\x04\x05", 5);
  ByteReader in(five);
  EXPECT_EQ(in.FailedAt(), -1);
  in.U16();
  in.U32(); // needs bytes 2 to 5; the file ends after byte 4
  EXPECT_EQ(in.FailedAt(), 2);
  in.Seek(0);
  in.U32();
  EXPECT_EQ(in.FailedAt(), 2); // the first failure is kept

  ByteReader checked(five);
  // Moves the reader to byte 1, which is the position Fail() then records.
  checked.U8();
  checked.Fail();
  EXPECT_EQ(checked.FailedAt(), 1);
  ByteReader earlier(five);
  // Byte 4 stays unread, so AtEnd() below is true because of the failure, not because everything
  // was read.
  earlier.U32();
  earlier.FailAt(1); // a reader's check blames a field it read before
  EXPECT_EQ(earlier.FailedAt(), 1);
  EXPECT_TRUE(earlier.AtEnd());
}

TEST(ByteReader, StringsKeepTheirFirstUnitsAndConsumeTheRest) {
  ByteWriter out;
  out.String16(u"Hello");
  out.String8(u"Größe", CodePage::Ansi);
  out.U8(0x42);
  ByteReader in(out.data());
  // The limit cuts what is returned, not what is read: "lo" and the terminator are passed over
  // too, or the next string would start in the middle of this one.
  EXPECT_EQ(in.String16(3), QStringLiteral("Hel"));
  EXPECT_EQ(in.String8(80, CodePage::Ansi), QStringLiteral("Größe"));
  EXPECT_EQ(in.U8(), 0x42);

  // The explicit length keeps the zero byte in the array. The data is one whole 16-bit unit and
  // half of another, so no terminating zero unit is found.
  const QByteArray unterminatedBytes("\x41\x00\x42", 3);
  ByteReader unterminated(unterminatedBytes);
  EXPECT_TRUE(unterminated.String16(80).isEmpty());
  EXPECT_TRUE(unterminated.Failed());
}

TEST(ByteReader, TakeUntilAndCanHold) {
  const QByteArray bytes("text\x1A"
                         "rest",
                         9);
  ByteReader in(bytes);
  EXPECT_EQ(in.TakeUntil('\x1A'), QByteArrayView("text"));
  // The 4 bytes of "rest" are left: two items of 2 bytes fit, three would need 6.
  EXPECT_TRUE(in.CanHold(2, 2));
  EXPECT_FALSE(in.CanHold(3, 2));
  EXPECT_FALSE(in.CanHold(0xFFFFFFFFFFFFull, 8));
  // Fails because the first call consumed the mark along with the text before it, and there is no
  // second one.
  EXPECT_TRUE(in.TakeUntil('\x1A').isEmpty());
  EXPECT_TRUE(in.Failed());
}

TEST(ByteWriter, PatchesEarlierFields) {
  ByteWriter out;
  out.U16(0);
  out.U32(0);
  // The offsets count from the start of the data: the 16-bit field takes bytes 0 and 1, so the
  // 32-bit one starts at 2.
  out.PatchU16(0, 0x0FA0);
  out.PatchU32(2, 0x11223344);
  EXPECT_EQ(out.data(), QByteArray("\xA0\x0F\x44\x33\x22\x11", 6));
}

TEST(CodePage, AnsiAndOemRoundTripAndUnknownCharacters) {
  const QString text = QStringLiteral("Zürich €5 – Œuvre");
  EXPECT_EQ(FromAnsi(ToAnsi(text)), text);
  EXPECT_EQ(ToAnsi(u"\u20AC"), QByteArray("\x80"));
  EXPECT_EQ(FromOem(QByteArray("\x81\x9A\xE1")), QStringLiteral("üÜß"));
  EXPECT_EQ(EncodeCodePage(u"Ü", CodePage::Oem), QByteArray("\x9A"));
#ifndef Q_OS_WIN
  // Characters outside the page become "?", a surrogate pair once.
  EXPECT_EQ(ToAnsi(u"a\u4E2Db"), QByteArray("a?b"));
  EXPECT_EQ(ToAnsi(QString::fromUtf8("x\xF0\x9F\x9A\x82y")), QByteArray("x?y"));
  EXPECT_EQ(FromAnsi(QByteArray("\x81")), QString(QChar(0x81)));
#endif
}

TEST(ByteReader, KeptBytesShareTheArrayTheReaderWasGivenAndCopyAViewsBytes) {
  const QByteArray data("\x01\x02\x03\x04\x05\x06\x07", 7);
  const ByteReader shared(data);
  const ByteReader::KeptBytes kept = shared.Keep(2, 3);
  // Equal pointers show that nothing was copied; the offset then counts from the start of the
  // whole array.
  EXPECT_EQ(kept.array.constData(), data.constData());
  EXPECT_EQ(kept.offset, 2);

  // A view, or an array over outside memory, shares nothing: its bytes are
  // copied, so that they outlive what they were read from.
  const char outside[] = "\x01\x02\x03\x04";
  const QByteArray overOutside = QByteArray::fromRawData(outside, 4);
  for (const ByteReader &viewing :
       {ByteReader(QByteArrayView(outside, 4)), ByteReader(overOutside)}) {
    const ByteReader::KeptBytes copy = viewing.Keep(1, 2);
    // The copy holds just the two bytes asked for, so the offset is 0 and no longer 1.
    EXPECT_EQ(copy.offset, 0);
    EXPECT_EQ(copy.array, QByteArray("\x02\x03", 2));
    EXPECT_NE(copy.array.constData(), outside + 1);
  }
}
