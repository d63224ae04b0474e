// Typed text as a number: the one conversion every window uses.
#include <gtest/gtest.h>

#include "common/DayStart.h"
#include "common/Numbers.h"
#include "platform/QelError.h"

namespace
{
// The error number a conversion raises; 0 when it raises none.
template <typename Conversion> long errorOf(Conversion conversion)
{
    // Only a QelError is caught and turned into its number. Any other exception leaves errorOf and
    // fails the test, and a conversion that returns normally yields 0.
    try {
        conversion();
    } catch (const QelError& e) {
        return e.number();
    }
    return 0;
}
} // namespace

TEST(Numbers, ConversionTable)
{
    struct Case {
        QString text;
        bool numeric;
        long int16Error;
        qint16 int16;
        long int32Error;
        qint32 int32;
    };
    // Each row gives the result for both widths. Error 6 appears where the rounded value does not
    // fit and 13 where the text is no number at all. Rounding goes half to even: 40.5 gives 40,
    // 41.5 gives 42 and -2.5 gives -2. So 32767.5 becomes 32768, which overflows 16 bits but fits
    // 32, while 32767.4 still fits both.
    const Case cases[] = {
        {"40.5", true, 0, 40, 0, 40},       {"41.5", true, 0, 42, 0, 42},
        {"-2.5", true, 0, -2, 0, -2},       {" 7 ", true, 0, 7, 0, 7},
        {"1e3", true, 0, 1000, 0, 1000},    {"32767.4", true, 0, 32767, 0, 32767},
        {"32767.5", true, 6, 0, 0, 32768},  {"-32768.5", true, 0, -32768, 0, -32768},
        {"40000", true, 6, 0, 0, 40000},    {"2147483647", true, 6, 0, 0, 2147483647},
        {"2147483648", true, 6, 0, 6, 0},   {"", false, 13, 0, 13, 0},
        {"abc", false, 13, 0, 13, 0},       {"12abc", false, 13, 0, 13, 0},
        {"inf", false, 13, 0, 13, 0},       {"nan", false, 13, 0, 13, 0},
        {"-infinity", false, 13, 0, 13, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Numbers::isNumeric(c.text), c.numeric);
        EXPECT_EQ(errorOf([&] { Numbers::toInt16(c.text); }), c.int16Error);
        EXPECT_EQ(errorOf([&] { Numbers::toInt32(c.text); }), c.int32Error);
        // The value is compared only where no error is expected, since a call that raises has no
        // result to compare.
        if (c.int16Error == 0) {
            EXPECT_EQ(Numbers::toInt16(c.text), c.int16);
        }
        if (c.int32Error == 0) {
            EXPECT_EQ(Numbers::toInt32(c.text), c.int32);
        }
    }
}

TEST(Numbers, RangesOfBoxesTakeNoNegativeNonFiniteOrTooLargeValue)
{
    struct Case {
        QString text;
        bool weight;   // 0 to 32767, fractions kept
        bool capacity; // 0 to 32767 once rounded
    };
    // Weight checks the value as typed, so 32767.4 and -0.4 are outside. Capacity rounds first, so
    // 32767.4 becomes 32767 and -0.4 becomes 0, both inside, while 32767.5 becomes 32768, outside.
    // Surrounding spaces are ignored by both.
    const Case cases[] = {
        {"1", true, true},        {"0", true, true},         {"1.5", true, true},   {"32767", true, true},
        {"32767.4", false, true}, {"32767.5", false, false}, {"-0.4", false, true}, {"-1", false, false},
        {"1e9", false, false},    {"1e39", false, false},    {"inf", false, false}, {"nan", false, false},
        {"", false, false},       {"x", false, false},       {" 2 ", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(Numbers::isWithin(c.text, 0, 32767), c.weight);
        EXPECT_EQ(Numbers::isWholeWithin(c.text, 0, 32767), c.capacity);
    }
}

TEST(Numbers, LeadingValueNeverFails)
{
    // leadingValue reads the number at the front and ignores what follows, so "12.5pm" gives 12.5.
    // Text that does not start with a number gives 0 rather than an error.
    EXPECT_EQ(Numbers::leadingValue("9."), 9);
    EXPECT_EQ(Numbers::leadingValue(" 12.5pm"), 12.5);
    EXPECT_EQ(Numbers::leadingValue("-3x"), -3);
    EXPECT_EQ(Numbers::leadingValue("x3"), 0);
    EXPECT_EQ(Numbers::leadingValue(""), 0);
}

TEST(Numbers, TheNumberOneOrTheWordSundayStartsTheWeekOnSunday)
{
    struct Case {
        QString value;
        bool sunday;
        long strictError;
    };
    // Without strict checking, any value other than a number equal to 1 or the word Sunday is just
    // false. With strict checking, text that is neither a number nor exactly "Sunday" after
    // trimming raises 13. The word keeps its case, so "sunday" fails while "0" and "2" are valid
    // numbers that simply mean not Sunday.
    const Case cases[] = {
        {"1", true, 0},  {" 1.0 ", true, 0},    {"Sunday", true, 0},   {" Sunday ", true, 0}, {"0", false, 0},
        {"2", false, 0}, {"sunday", false, 13}, {"Monday", false, 13}, {"", false, 13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toStdString());
        EXPECT_EQ(isSundayFirst(c.value, false), c.sunday);
        EXPECT_EQ(errorOf([&] { isSundayFirst(c.value, true); }), c.strictError);
        if (c.strictError == 0) {
            EXPECT_EQ(isSundayFirst(c.value, true), c.sunday);
        }
    }
}
