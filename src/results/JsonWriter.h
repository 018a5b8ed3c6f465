#pragma once
// JSON text written as it goes, laid out exactly as Qt's indented JSON documents are (four
// blanks per level, "key": value, numbers and escapes as QJsonDocument writes them), so a
// large result is never held as a document and as text at once.
//
// The caller writes the keys of an object in ascending order, the order a QJsonObject
// keeps them in.

#include <QByteArray>
#include <QString>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

class JsonWriter {
public:
    // Receives the text in pieces of whole values (UTF-8), so it can go out as it is made.
    using Sink = std::function<void(std::string_view text)>;

    // Without a sink the whole text is kept for text().
    explicit JsonWriter(Sink sink = {});

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    // The name of the next value of the object being written.
    void key(const char* name);

    // Whole numbers up to 2^53 as integers, other finite numbers in their shortest form,
    // infinities and NaN as null.
    void value(double number);
    void value(const QString& text);

    // The text written so far when there is no sink (UTF-8); complete once every object and
    // array is ended.
    QByteArray text() const { return QByteArray(mText.data(), static_cast<qsizetype>(mUsed)); }

private:
    struct Level {
        bool empty = true;
        const char* lastKey = nullptr; // checks the key order in debug builds
    };
    void beginElement();
    // Text written in place: room for at most this much at the end, then cut to where the
    // writing ended.
    char* grow(std::size_t most);
    void shrinkTo(const char* end);
    void put(std::string_view text);
    char* elementStart(char* at);
    std::size_t elementRoom() const;
    void beginContainer(char open);
    void endContainer(char close);
    void indent();
    void passOn(std::size_t atLeast);

    Sink mSink;
    std::string mText;
    std::size_t mUsed = 0;
    std::string mEscaped; // a text value escaped, kept from value to value
    std::vector<Level> mLevels;
    bool mAfterKey = false;
};
