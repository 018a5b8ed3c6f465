#pragma once
// The settings store: one self-contained access per read or write, every value kept as
// text, and no failure ever reaching the caller (a read gives its default, a failed write
// does nothing).

#include <QSettings>
#include <QString>

#include <memory>

class TReg {
public:
    // The user's own store: the per-user registry key SOFTWARE\Dovrel\DOVKEL_32 on
    // Windows, the user's configuration folder elsewhere.
    TReg();
    // Another backing file, so tests and tools never touch the user's settings.
    TReg(const QString& fileName, QSettings::Format format);

    // Group below the store's root that holds the sections.
    QString Path() const { return mPath; }
    void SetPath(const QString& path) { mPath = path; }

    // True when the section's key exists; reads never create it.
    bool SectionExists(const QString& section) const;

    bool ReadBool(const QString& section, const QString& name, bool defaultValue) const;
    int ReadInteger(const QString& section, const QString& name, int defaultValue) const;
    QString ReadString(const QString& section, const QString& name,
                       const QString& defaultValue) const;
    void WriteBool(const QString& section, const QString& name, bool value) const;
    void WriteInteger(const QString& section, const QString& name, int value) const;
    void WriteString(const QString& section, const QString& name, const QString& value) const;

    static constexpr const char* DefaultPath = "SETUP";

    // While a batch lives, every read and write of its store goes through one open store,
    // written to disk once when the batch ends: a run of settings at start-up costs one
    // flush of the file instead of one each, and one reading of it.
    class Batch {
    public:
        explicit Batch(const TReg& store);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        const TReg& mStore;
        bool mOutermost = false; // a batch inside another leaves the ending to it
    };

private:
    std::shared_ptr<QSettings> openStore() const;
    QString key(const QString& section, const QString& name) const;

    QString mFileName; // empty: the user's native store
    QSettings::Format mFormat = QSettings::NativeFormat;
    QString mPath = QString::fromLatin1(DefaultPath);
    mutable std::shared_ptr<QSettings> mBatchStore; // while a Batch lives
};
