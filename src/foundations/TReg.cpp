#include "TReg.h"

#include "ProgramNames.h"
#include "QfnShared.h"

#include <QMetaType>
#include <QVariant>

#include <cstdint>
#include <optional>

namespace {

// The text stored under key, or nothing when the value is missing or is not a text
// (another tool may have left a number or a list there).
std::optional<QString> storedText(const QSettings& store, const QString& key) {
    if (!store.contains(key)) {
        return std::nullopt;
    }
    const QVariant value = store.value(key);
    if (value.metaType().id() != QMetaType::QString) {
        return std::nullopt;
    }
    return value.toString();
}

} // namespace

TReg::TReg() = default;

TReg::TReg(const QString& fileName, QSettings::Format format)
    : mFileName(fileName), mFormat(format) {}

std::unique_ptr<QSettings> TReg::openStore() const {
    auto store = mFileName.isEmpty()
                     ? std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                   MakerName, ProgramKeyName)
                     : std::make_unique<QSettings>(mFileName, mFormat);
    // The store is the user's own: a value missing there reads as its default, never from
    // the machine-wide store or the maker's other programs.
    store->setFallbacksEnabled(false);
    return store;
}

TReg::Store::Store(const TReg& reg) {
    if (reg.mBatchStore) {
        mSettings = reg.mBatchStore.get();
    } else {
        mOwned = reg.openStore();
        mSettings = mOwned.get();
    }
}

TReg::ReadBatch::ReadBatch(const TReg& store) : mStore(store) {
    if (mStore.mBatchDepth++ == 0) {
        mStore.mBatchStore = mStore.openStore();
    }
}

TReg::ReadBatch::~ReadBatch() {
    if (--mStore.mBatchDepth == 0) {
        mStore.mBatchStore.reset();
    }
}

QString TReg::key(const QString& section, const QString& name) const {
    return mPath + QLatin1Char('/') + section + QLatin1Char('/') + name;
}

bool TReg::SectionExists(const QString& section) const {
    const Store store(*this);
    store->beginGroup(mPath);
    const bool exists = store->childGroups().contains(section);
    store->endGroup();
    return exists;
}

QString TReg::ReadString(const QString& section, const QString& name,
                         const QString& defaultValue) const {
    const Store store(*this);
    return storedText(*store, key(section, name)).value_or(defaultValue);
}

int TReg::ReadInteger(const QString& section, const QString& name, int defaultValue) const {
    const Store store(*this);
    const auto text = storedText(*store, key(section, name));
    return text ? ParseInteger(*text, defaultValue, kFixedNotation) : defaultValue;
}

bool TReg::ReadBool(const QString& section, const QString& name, bool defaultValue) const {
    const Store store(*this);
    const auto text = storedText(*store, key(section, name));
    if (!text) {
        return defaultValue;
    }
    // Any whole number counts, positive is on. A text that is no number is told apart by
    // parsing with two different defaults: only a number gives the same result twice.
    const std::int64_t number = ParseInteger64(*text, 0, kFixedNotation);
    if (number != ParseInteger64(*text, 1, kFixedNotation)) {
        return defaultValue;
    }
    return number > 0;
}

void TReg::WriteString(const QString& section, const QString& name, const QString& value) const {
    const auto store = openStore();
    if (store->isWritable()) {
        store->setValue(key(section, name), value);
    }
}

void TReg::WriteInteger(const QString& section, const QString& name, int value) const {
    WriteString(section, name, QString::number(value));
}

void TReg::WriteBool(const QString& section, const QString& name, bool value) const {
    WriteString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}
