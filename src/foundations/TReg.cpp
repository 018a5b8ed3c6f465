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

std::shared_ptr<QSettings> TReg::openStore() const {
    if (mBatchStore) {
        return mBatchStore;
    }
    auto store = mFileName.isEmpty()
                     ? std::make_shared<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                                   MakerName, ProgramKeyName)
                     : std::make_shared<QSettings>(mFileName, mFormat);
    // The store is the user's own: a value missing there reads as its default, never from
    // the machine-wide store or the maker's other programs.
    store->setFallbacksEnabled(false);
    return store;
}

TReg::Batch::Batch(const TReg& store) : mStore(store), mOutermost(!store.mBatchStore) {
    if (mOutermost) {
        mStore.mBatchStore = mStore.openStore();
    }
}

// Closing the shared store writes what changed.
TReg::Batch::~Batch() {
    if (mOutermost) {
        mStore.mBatchStore.reset();
    }
}

QString TReg::key(const QString& section, const QString& name) const {
    return mPath + QLatin1Char('/') + section + QLatin1Char('/') + name;
}

bool TReg::SectionExists(const QString& section) const {
    const auto store = openStore();
    store->beginGroup(mPath);
    const bool exists = store->childGroups().contains(section);
    store->endGroup(); // a batch's store goes on with other keys
    return exists;
}

QString TReg::ReadString(const QString& section, const QString& name,
                         const QString& defaultValue) const {
    const auto store = openStore();
    return storedText(*store, key(section, name)).value_or(defaultValue);
}

int TReg::ReadInteger(const QString& section, const QString& name, int defaultValue) const {
    const auto store = openStore();
    const auto text = storedText(*store, key(section, name));
    return text ? ParseInteger(*text, defaultValue, kFixedNotation) : defaultValue;
}

bool TReg::ReadBool(const QString& section, const QString& name, bool defaultValue) const {
    const auto store = openStore();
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
    const QString k = key(section, name);
    // Every write flushes the whole store to disk; opening a project writes back many
    // settings the store already holds, so a text kept as it is costs no flush.
    if (store->isWritable() && storedText(*store, k) != value) {
        store->setValue(k, value);
    }
}

void TReg::WriteInteger(const QString& section, const QString& name, int value) const {
    WriteString(section, name, QString::number(value));
}

void TReg::WriteBool(const QString& section, const QString& name, bool value) const {
    WriteString(section, name, value ? QStringLiteral("1") : QStringLiteral("0"));
}
