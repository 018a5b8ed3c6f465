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

    // While one is alive, reads share one open store instead of opening it each time
    // (loading the preferences reads a few hundred values). For runs of reads only: a
    // write in between may not be seen by the reads that follow it.
    class ReadBatch {
    public:
        explicit ReadBatch(const TReg& store);
        ~ReadBatch();
        ReadBatch(const ReadBatch&) = delete;
        ReadBatch& operator=(const ReadBatch&) = delete;

    private:
        const TReg& mStore;
    };

private:
    // The batch's store when a batch is alive, else one of its own.
    class Store {
    public:
        explicit Store(const TReg& reg);
        QSettings* operator->() const { return mSettings; }
        QSettings& operator*() const { return *mSettings; }

    private:
        std::unique_ptr<QSettings> mOwned;
        QSettings* mSettings;
    };

    std::unique_ptr<QSettings> openStore() const;
    QString key(const QString& section, const QString& name) const;

    QString mFileName; // empty: the user's native store
    QSettings::Format mFormat = QSettings::NativeFormat;
    QString mPath = QString::fromLatin1(DefaultPath);
    mutable std::unique_ptr<QSettings> mBatchStore;
    mutable int mBatchDepth = 0;
};
