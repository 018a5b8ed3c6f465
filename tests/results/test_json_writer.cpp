// The JSON writer against Qt's own indented documents: the same values must give the same
// bytes, so scripts that read the command line's JSON see no difference.

#include "JsonWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

// Qt's indented document is the reference output, so ours must match its spacing and line breaks
// as well as its values.
QByteArray qtText(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

// The numbers as one array in an object, written by our writer and by Qt.
template <class Numbers> std::pair<QByteArray, QByteArray> bothTexts(const Numbers& numbers) {
    // Each number goes to Qt's array and to our writer in the same step, so both write the same
    // doubles in the same order.
    QJsonArray expected;
    JsonWriter w;
    w.beginObject();
    w.key("numbers");
    w.beginArray();
    for (const double n : numbers) {
        expected.append(n);
        w.value(n);
    }
    w.endArray();
    w.endObject();
    return {w.text(), qtText(QJsonObject{{"numbers", expected}})};
}

TEST(JsonWriter, NumbersAsQtWritesThem) {
    const double inf = std::numeric_limits<double>::infinity();
    // Near this value doubles stop holding every integer; the neighbours above it test where
    // integer-looking output gives way to other forms.
    const double exactLimit = 9007199254740992.0; // 2^53
    // The list covers signed zero, widened float 0.1, the smallest subnormal, the largest double,
    // infinities and NaN; whatever Qt writes for a non-finite value, ours must write the same
    // bytes.
    const double numbers[] = {0.0,
                              -0.0,
                              1,
                              -1,
                              1e6,
                              1234567,
                              1e15,
                              exactLimit,
                              -exactLimit,
                              exactLimit + 2,
                              9007199254741000.0,
                              1e16,
                              18014398509481984.0,
                              1e21,
                              0.1,
                              static_cast<double>(0.1F),
                              1e-4,
                              1e-7,
                              -3.5,
                              123456.789,
                              1000000000000000.5,
                              5e-324,
                              1e300,
                              std::numeric_limits<double>::max(),
                              inf,
                              -inf,
                              std::nan("")};
    const auto [ours, qts] = bothTexts(numbers);
    EXPECT_EQ(ours, qts);
}

// The writer lays out the shortest digits itself; across magnitudes and digit counts (short
// decimals as the model's figures are, and arbitrary bit patterns) it must match Qt byte for byte.
TEST(JsonWriter, ManyNumbersAsQtWritesThem) {
    // A fixed seed makes every run draw the same 40000 numbers, so a failure repeats.
    std::mt19937_64 random(20261213);
    std::vector<double> numbers;
    for (int i = 0; i < 20000; ++i) {
        // Copying raw 64 bits into a double reaches any pattern, including NaN, infinities and
        // subnormals.
        std::uint64_t bits = random();
        double any = 0;
        std::memcpy(&any, &bits, sizeof any);
        numbers.push_back(any);
        // Up to eight digits times a power of ten from -24 to 23, alternating sign; for example
        // 12345678 with scale -3 gives 12345.678.
        const auto digits = static_cast<double>(random() % 100000000);
        const int scale = static_cast<int>(random() % 48) - 24;
        numbers.push_back((i % 2 == 0 ? 1 : -1) * digits * std::pow(10.0, scale));
    }
    const auto [oursText, qtsText] = bothTexts(numbers);
    // Comparing line by line names the first line that differs, and ASSERT stops there instead of
    // reporting thousands of failures.
    const QList<QByteArray> ours = oursText.split('\n');
    const QList<QByteArray> qts = qtsText.split('\n');
    ASSERT_EQ(ours.size(), qts.size());
    for (qsizetype i = 0; i < ours.size(); ++i) {
        ASSERT_EQ(ours[i].toStdString(), qts[i].toStdString()) << "line " << i;
    }
}

TEST(JsonWriter, TextsEscapedAsQtEscapesThem) {
    // Empty text, JSON's own escapes, other control characters and DEL, non-ASCII letters, a
    // character outside the basic plane, and lone surrogates.
    const QString texts[] = {
        QString(),
        QStringLiteral("Supply fan"),
        QStringLiteral("quote \" backslash \\ slash /"),
        QStringLiteral("\b\f\n\r\t"),
        QString(QChar(0x01)) + QChar(0x1F) + QChar(0x7F),
        QString::fromUtf8("caf\u00e9 \u20ac 12 \u00b0C"),
        QString::fromUtf8("\U0001F600 and \u4e2d\u6587"),
        QString(QChar(0xD800)),                         // a high surrogate at the end
        QString(QChar(0xD800)) + QStringLiteral("x"),   // a high surrogate before a letter
        QString(QChar(0xDC00)) + QStringLiteral("end"), // a low surrogate alone
    };
    QJsonArray expected;
    JsonWriter w;
    w.beginObject();
    w.key("texts");
    w.beginArray();
    for (const QString& t : texts) {
        expected.append(t);
        w.value(t);
    }
    w.endArray();
    w.endObject();
    EXPECT_EQ(w.text(), qtText(QJsonObject{{"texts", expected}}));
}

TEST(JsonWriter, NestingAndEmptyContainersLaidOutAsQtLaysThemOut) {
    JsonWriter w;
    w.beginObject();
    w.key("a");
    w.beginArray();
    w.beginObject();
    w.key("x");
    w.value(1);
    w.key("y");
    w.beginArray();
    w.endArray();
    w.endObject();
    w.beginArray();
    w.value(QStringLiteral("in"));
    w.endArray();
    w.endArray();
    w.key("b");
    w.beginObject();
    w.endObject();
    w.key("c");
    w.value(QStringLiteral("last"));
    w.endObject();

    // A QJsonObject writes its keys in sorted order, so the writer's keys are given as a, b, c to
    // match it.
    const QJsonObject expected{
        {"a", QJsonArray{QJsonObject{{"x", 1}, {"y", QJsonArray{}}}, QJsonArray{"in"}}},
        {"b", QJsonObject{}},
        {"c", "last"}};
    EXPECT_EQ(w.text(), qtText(expected));

    // An object with nothing in it, written as the whole document.
    JsonWriter empty;
    empty.beginObject();
    empty.endObject();
    EXPECT_EQ(empty.text(), qtText(QJsonObject{}));
}

} // namespace
