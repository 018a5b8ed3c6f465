/*
 * Writes a prepared report to disk in the chosen format, staging every output file under a hidden
 * temporary name beside its target and renaming the files into place only after all of them were
 * written. An Export object serves one call: run picks the writer for the format, each writer
 * stages its files through stage() into mStaged and ends with commitAll, and onPage checks the
 * progress callback before each page, latching mCancelled so stopped() can tell a cancel from a
 * failure. ReportPdfStream does the same for PDF on a thread of its own, fed through a bounded
 * page queue while the report is still being prepared. The remaining functions map formats to
 * extensions and derive per-page file names.
 */
#include "ReportExport.h"

#include "FileModes.h"
#include "ProgramNames.h"
#include "ReportChart.h"
#include "ReportHtml.h"
#include "ReportImages.h"
#include "ReportPainter.h"
#include "ReportRtf.h"

#include <QDir>
#include <QFileInfo>
#include <QPdfWriter>
#include <QTemporaryFile>

#include <array>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// One row of the format table; otherNames holds up to two extra accepted extensions, with nullptr
// in unused slots.
struct FormatName {
    ReportFormat format;
    const char* extension;
    std::array<const char*, 2> otherNames;
};

// Rows are in enum order, so both a list position and a ReportFormat value cast to size_t index
// the matching row.
constexpr std::array<FormatName, reportFormatCount> formatNames{{
    {ReportFormat::Pdf, "pdf", {nullptr, nullptr}},
    {ReportFormat::Rtf, "rtf", {nullptr, nullptr}},
    {ReportFormat::Html, "html", {"htm", nullptr}},
    {ReportFormat::Gif, "gif", {nullptr, nullptr}},
    {ReportFormat::Bmp, "bmp", {nullptr, nullptr}},
    {ReportFormat::Jpg, "jpg", {"jpeg", nullptr}},
    {ReportFormat::Tif, "tif", {"tiff", nullptr}},
}};

// The formats written as one file per page; TIF is not among them, since one TIF file holds every
// page.
bool onePerPage(ReportFormat format) {
    return format == ReportFormat::Gif || format == ReportFormat::Bmp ||
           format == ReportFormat::Jpg;
}

// Paths in messages use the platform's separators, so on Windows "C:/out/a.pdf" is shown as
// "C:\out\a.pdf".
QString shown(const QString& path) {
    return QDir::toNativeSeparators(path);
}

// A file written under a temporary name in its target's folder and renamed over the target
// only when the whole export has succeeded; removed when it is not.
class StagedFile {
public:
    // The template "<folder>/.<name>.XXXXXX" puts the temporary file in the target's own folder,
    // so the final rename stays within one file system; QTemporaryFile replaces the X's with a
    // unique part when it opens the file.
    explicit StagedFile(QString target) : mTarget(std::move(target)) {
        const QFileInfo info(mTarget);
        mFile.setFileTemplate(info.absolutePath() + QStringLiteral("/.") + info.fileName() +
                              QStringLiteral(".XXXXXX"));
    }

    bool open() { return mFile.open(); }
    QIODevice& device() { return mFile; }
    const QString& target() const { return mTarget; }
    QString errorString() const { return mFile.errorString(); }

    // Both checks are needed: flush reports a failure to write buffered data, and close can fail
    // on its own; any error leaves the staged file uncommitted.
    bool finishWriting() {
        const bool flushed = mFile.flush() && mFile.error() == QFileDevice::NoError;
        mFile.close();
        return flushed && mFile.error() == QFileDevice::NoError;
    }

    // On success the temporary name no longer exists, so automatic removal is turned off; on
    // failure it stays on and the temporary file is removed when this object is destroyed.
    bool commit(QString& reason) {
        // A new file gets what the user's umask gives, a replaced one keeps its own.
        const QFileInfo existing(mTarget);
        mFile.setPermissions(existing.exists() ? existing.permissions() : newFilePermissions());
        // std::filesystem::rename replaces an existing target file, and UTF-16 paths keep
        // non-Latin names intact.
        std::error_code error;
        std::filesystem::rename(std::filesystem::path(mFile.fileName().toStdU16String()),
                                std::filesystem::path(mTarget.toStdU16String()), error);
        if (error) {
            // The system's message text becomes the reason shown to the user.
            reason = QString::fromLocal8Bit(error.message());
            return false;
        }
        mFile.setAutoRemove(false);
        return true;
    }

private:
    QString mTarget;
    QTemporaryFile mFile;
};

// A failure naming the path, e.g. "The file "C:\out\a.pdf" could not be written: a folder has that
// name."
ReportExportResult notWritten(const QString& path, const QString& reason) {
    return {false,
            false,
            QStringLiteral("The file \"%1\" could not be written: %2").arg(shown(path), reason),
            {}};
}

// One export of one report; the report and progress callback must outlive it. Staged files live in
// mStaged until the object dies, so every file not yet renamed is removed when a writer returns
// early.
class Export {
public:
    Export(const PreparedReport& report, const ReportExportProgress& progress)
        : mReport(report), mProgress(progress) {}

    // An empty report is refused before anything is staged, so no file is created on disk.
    ReportExportResult run(ReportFormat format, const QString& path) {
        if (mReport.pages.empty())
            return failed(QStringLiteral("The report has no pages."));
        switch (format) {
        case ReportFormat::Pdf:
            return pdf(path);
        case ReportFormat::Rtf:
            return single(path, reportRtf(mReport, mPainter, onPage()));
        case ReportFormat::Html:
            return html(path);
        case ReportFormat::Gif:
        case ReportFormat::Bmp:
        case ReportFormat::Jpg:
            return images(format, path);
        case ReportFormat::Tif:
            return tif(path);
        }
        // Reached only by a value outside the enumerators, as every case returns.
        return failed(QStringLiteral("Unknown export format."));
    }

private:
    // Each call reports the page to the user's progress callback; a false answer latches
    // mCancelled, so later checks keep answering false and stopped() reports a cancel rather than
    // an error.
    std::function<bool(int)> onPage() {
        return [this](int page) {
            if (mProgress && !mProgress(page, int(mReport.pages.size())))
                mCancelled = true;
            return !mCancelled;
        };
    }

    static ReportExportResult failed(const QString& reason) { return {false, false, reason, {}}; }

    // A writer that stopped early lands here: after a cancel the result is marked cancelled and
    // carries no message, otherwise it names the path and reason.
    ReportExportResult stopped(const QString& path, const QString& reason) const {
        if (mCancelled)
            return {false, true, {}, {}};
        return notWritten(path, reason);
    }

    // The file is kept in mStaged even when opening fails, so callers read the failure from
    // mStaged.back() and the object still cleans up afterwards.
    StagedFile* stage(const QString& target) {
        mStaged.push_back(std::make_unique<StagedFile>(target));
        return mStaged.back()->open() ? mStaged.back().get() : nullptr;
    }

    // Called by each writer once every staged file was written and closed; nothing is renamed
    // until every check below has passed.
    ReportExportResult commitAll() {
        // A picture that could not be loaded is missing from what was written.
        if (!mPainter.unloadedPicture().isEmpty())
            return failed(mPainter.unloadedPictureMessage());
        // A folder in a target's place would stop the renames half-way: refused before any.
        for (const auto& file : mStaged) {
            if (QFileInfo(file->target()).isDir())
                return notWritten(file->target(), QStringLiteral("a folder has that name."));
        }
        // The first file last: an HTML page appears only once its pictures are in place.
        for (auto file = mStaged.rbegin(); file != mStaged.rend(); ++file) {
            QString reason;
            if (!(*file)->commit(reason))
                return notWritten((*file)->target(), reason);
        }
        // Targets are listed in staging order, e.g. page 1, page 2, page 3 for images, or the HTML
        // page and then its pictures.
        ReportExportResult result{true, false, {}, {}};
        for (const auto& file : mStaged)
            result.files << file->target();
        return result;
    }

    // Stages one file and writes all of its bytes, where a short write counts as a failure; it
    // does not commit, so a writer can stage several files first.
    ReportExportResult writeStaged(const QString& target, const QByteArray& bytes) {
        StagedFile* file = stage(target);
        if (!file)
            return notWritten(target, mStaged.back()->errorString());
        if (file->device().write(bytes) != bytes.size() || !file->finishWriting())
            return notWritten(target, file->errorString());
        return {true, false, {}, {}};
    }

    ReportExportResult pdf(const QString& path) {
        StagedFile* file = stage(path);
        if (!file)
            return notWritten(path, mStaged.back()->errorString());
        {
            // The PDF is painted straight into the staged file's device; the enclosing block ends
            // the writer's life before the device is flushed and closed below.
            QPdfWriter writer(&file->device());
            writer.setCreator(ProgramTitle);
            writer.setTitle(mReport.name);
            if (!mPainter.paintReport(mReport, writer, onPage())) {
                // A missing picture takes precedence over the generic drawing error, unless the
                // user cancelled.
                if (!mCancelled && !mPainter.unloadedPicture().isEmpty())
                    return failed(mPainter.unloadedPictureMessage());
                return stopped(path, QStringLiteral("the PDF could not be drawn."));
            }
        }
        if (!file->finishWriting())
            return notWritten(path, file->errorString());
        return commitAll();
    }

    // With no bytes, stopped() decides between a cancel and a failure; otherwise the bytes are
    // staged and committed as one file.
    ReportExportResult single(const QString& path, const std::optional<QByteArray>& bytes) {
        if (!bytes)
            return stopped(path, {});
        const ReportExportResult written = writeStaged(path, *bytes);
        return written.ok ? commitAll() : written;
    }

    ReportExportResult html(const QString& path) {
        const QFileInfo info(path);
        // Pictures go to "<base>_files" beside the page: for "out/Plant A.html" the folder is
        // "out/Plant A_files", and the page links to it by this relative name.
        const QString folderName = info.completeBaseName() + QStringLiteral("_files");
        const auto document = reportHtml(mReport, mPainter, folderName, onPage());
        if (!document)
            return stopped(path, {});
        // The page first: its folder must exist before the picture folder is made in it.
        ReportExportResult written = writeStaged(path, document->html);
        // With no pictures, the page alone is committed and no folder is made.
        if (!written.ok || document->pictures.empty())
            return written.ok ? commitAll() : written;
        const QString folder = info.absoluteDir().filePath(folderName);
        // Taken before mkpath, so after a failure only a folder this export created is removed; an
        // existing folder and its other files are left in place.
        const bool made = !QFileInfo::exists(folder);
        if (!QDir().mkpath(folder))
            return notWritten(folder, QStringLiteral("the folder could not be created."));
        // Pictures are staged inside the folder under their generated names, e.g. "picture1.svg";
        // the first failure ends the loop.
        for (const ReportHtmlPicture& picture : document->pictures) {
            written = writeStaged(QDir(folder).filePath(picture.fileName), picture.bytes);
            if (!written.ok)
                break;
        }
        if (written.ok)
            written = commitAll();
        if (!written.ok && made) {
            // Dropping the staged files closes and removes their temporary files before the folder
            // itself is deleted.
            mStaged.clear();
            QDir(folder).removeRecursively();
        }
        return written;
    }

    ReportExportResult images(ReportFormat format, const QString& path) {
        // One target per page from the naming rule, so files has as many entries as the report has
        // pages and indexing it by page stays in range.
        const QStringList files = reportExportFiles(format, path, int(mReport.pages.size()));
        const auto check = onPage();
        // Pictures are preloaded one page ahead of the page being drawn, starting here with page
        // 1.
        if (!mReport.pages.empty())
            mPainter.preloadPictures(mReport.pages.front());
        for (std::size_t index = 0; index < mReport.pages.size(); ++index) {
            const QString& target = files[qsizetype(index)];
            if (!check(int(index)))
                return stopped(target, {});
            if (index + 1 < mReport.pages.size())
                mPainter.preloadPictures(mReport.pages[index + 1]);
            // Each page is drawn to an image and staged as a file of its own; none is renamed
            // until every page is written.
            const QImage image = ReportImages::pageImage(mPainter, mReport.pages[index]);
            StagedFile* file = stage(target);
            if (!file)
                return notWritten(target, mStaged.back()->errorString());
            // GIF has a writer of its own; BMP and JPG go through Qt's image writer by format
            // name.
            const bool written = format == ReportFormat::Gif
                                     ? ReportImages::writeGif(image, file->device())
                                 : format == ReportFormat::Bmp
                                     ? ReportImages::writeQtImage(image, "BMP", file->device())
                                     : ReportImages::writeQtImage(image, "JPG", file->device());
            if (!written || !file->finishWriting())
                return notWritten(target, file->errorString());
        }
        return commitAll();
    }

    // Every page goes into one multi-page TIF whose writer is told the page count up front.
    ReportExportResult tif(const QString& path) {
        StagedFile* file = stage(path);
        if (!file)
            return notWritten(path, mStaged.back()->errorString());
        {
            // The writer is scoped so it is finished and gone before the file is flushed and
            // closed.
            ReportImages::TiffWriter writer(file->device(), int(mReport.pages.size()));
            if (!writer.isOpen())
                return notWritten(path, QStringLiteral("the TIF file could not be started."));
            const auto check = onPage();
            if (!mReport.pages.empty())
                mPainter.preloadPictures(mReport.pages.front());
            for (std::size_t index = 0; index < mReport.pages.size(); ++index) {
                if (!check(int(index)))
                    return stopped(path, {});
                if (index + 1 < mReport.pages.size())
                    mPainter.preloadPictures(mReport.pages[index + 1]);
                if (!writer.addPage(ReportImages::pageImage(mPainter, mReport.pages[index])))
                    return notWritten(path, file->errorString());
            }
            // finish completes the TIF after the last page; a failure here leaves the file
            // uncommitted.
            if (!writer.finish())
                return notWritten(path, file->errorString());
        }
        if (!file->finishWriting())
            return notWritten(path, file->errorString());
        return commitAll();
    }

    const PreparedReport& mReport;
    const ReportExportProgress& mProgress;
    ReportPainter mPainter;
    std::vector<std::unique_ptr<StagedFile>> mStaged;
    bool mCancelled = false;
};

} // namespace

// Positions follow the table order, e.g. 2 gives Html and 7 gives std::nullopt.
std::optional<ReportFormat> reportFormatAt(int position) {
    if (position < 0 || position >= reportFormatCount)
        return std::nullopt;
    return formatNames[std::size_t(position)].format;
}

// Indexed by the enum value, which equals the table row, e.g. Jpg gives "jpg" even though "jpeg"
// is also accepted.
QString reportFormatExtension(ReportFormat format) {
    return QString::fromLatin1(formatNames[std::size_t(format)].extension);
}

// One leading dot is dropped and the rest lowercased, so ".JPEG" becomes "jpeg" and matches Jpg
// through otherNames; null slots are skipped.
std::optional<ReportFormat> reportFormatFromExtension(const QString& extension) {
    const QString name =
        extension.startsWith(u'.') ? extension.mid(1).toLower() : extension.toLower();
    for (const FormatName& entry : formatNames) {
        if (name == QLatin1String(entry.extension))
            return entry.format;
        for (const char* other : entry.otherNames) {
            if (other && name == QLatin1String(other))
                return entry.format;
        }
    }
    return std::nullopt;
}

// For "/out/Plant A.bmp" and 3 pages: suffix ".bmp", folder "/out/" and stem "/out/Plant A_" give
// the path itself, "/out/Plant A_2.bmp" and "/out/Plant A_3.bmp". A path without a suffix gets
// none, so "/out/report" gives "/out/report_2"; zero or fewer pages give an empty list.
QStringList reportExportFiles(ReportFormat format, const QString& path, int pageCount) {
    if (pageCount <= 0)
        return {};
    if (!onePerPage(format))
        return {path};
    const QFileInfo info(path);
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    QStringList files{path};
    // Later pages sit beside the first, written the way the path was given.
    const QString folder = path.left(path.size() - info.fileName().size());
    // Put together without QString::arg: a '%' in the user's names would be read as a marker.
    const QString stem = folder + info.completeBaseName() + u'_';
    for (int page = 2; page <= pageCount; ++page)
        files << stem + QString::number(page) + suffix;
    return files;
}

// For HTML, the picture files are appended after the page, named by reportHtmlPictureFiles inside
// the folder from reportHtmlPictureFolder; a report without pages gives an empty list.
QStringList reportExportFiles(ReportFormat format, const QString& path,
                              const PreparedReport& report) {
    QStringList files = reportExportFiles(format, path, int(report.pages.size()));
    if (format == ReportFormat::Html && !files.isEmpty()) {
        const QString folder = reportHtmlPictureFolder(path) + u'/';
        for (const QString& picture : reportHtmlPictureFiles(report))
            files << folder + picture;
    }
    return files;
}

namespace {

// Pages handed to a PDF stream and not yet painted, at most.
constexpr std::size_t waitingPages = 16;

} // namespace

// Shared by the preparing thread and the painting thread: the fields both touch while painting
// runs are used under mutex, while painted and pictureError are read only after the thread is
// joined.
struct ReportPdfStream::State {
    explicit State(const QString& path) : file(path) {}

    // The painting thread's loop: the pages as they come, until the stream is closed.
    void paint(const QString& title) {
        // The writer and painter live on the painting thread for the whole document.
        QPdfWriter writer(&file.device());
        writer.setCreator(ProgramTitle);
        writer.setTitle(title);
        ReportPainter painter;
        // The first callback blocks until page index has been handed in or the stream is closed,
        // and a nullptr tells the painter there are no more pages; the second looks up a page
        // still held, without waiting.
        const ReportPainter::PageSource source{
            [this](std::size_t index) -> const PreparedPage* {
                std::unique_lock lock(mutex);
                // The pages before are painted: only what is still to come is kept.
                for (; first < index && !pages.empty(); ++first)
                    pages.pop_front();
                // Dropping pages frees room, so an addPage waiting for fewer than waitingPages
                // held pages is woken.
                room.notify_all();
                // With first = 3 and two pages held, index 4 is ready at once, while index 5 waits
                // for another page or for closing.
                arrived.wait(lock, [&] { return index < first + pages.size() || closed; });
                // A deque keeps its elements in place as pages are added or dropped in front.
                return index < first + pages.size() ? &pages[index - first] : nullptr;
            },
            [this](std::size_t index) -> const PreparedPage* {
                const std::lock_guard lock(mutex);
                return index >= first && index < first + pages.size() ? &pages[index - first]
                                                                      : nullptr;
            }};
        // The painter's per-page check answers false once the destructor marks the stream
        // abandoned, which ends painting early.
        painted = painter.paintPages(source, writer, [this](int) {
            const std::lock_guard lock(mutex);
            return !abandoned;
        });
        // Written without the lock, because finish reads it only after joining this thread.
        pictureError = painter.unloadedPictureMessage();
        {
            const std::lock_guard lock(mutex);
            // Set under the lock and followed by a notify, so an addPage waiting for room wakes
            // and keeps no more pages.
            paintingEnded = true;
        }
        room.notify_all();
    }

    StagedFile file;
    std::mutex mutex;
    std::condition_variable arrived;
    std::condition_variable room;
    std::deque<PreparedPage> pages; // from page number `first` on
    // Page number of pages.front(); it grows by one for each page dropped.
    std::size_t first = 0;
    // Set by every addPage, even one whose page was not kept after painting ended, so finish can
    // tell a report with no pages.
    bool handedIn = false;
    // closed means no more pages will come; abandoned means painting stops at its next page check.
    bool closed = false;
    bool abandoned = false;
    // The painter's result, read after join.
    bool painted = false;
    bool paintingEnded = false;
    QString pictureError; // a picture that could not be loaded
    // Whether the staged file could be opened; without it no thread is started.
    bool opened = false;
    std::thread painting;
};

// The file is opened on the calling thread; when that fails, paintingEnded starts true, so addPage
// neither waits nor keeps pages and finish reports the open error.
ReportPdfStream::ReportPdfStream(const QString& path, const QString& title)
    : mState(std::make_unique<State>(path)) {
    mState->opened = mState->file.open();
    mState->paintingEnded = !mState->opened;
    if (mState->opened)
        mState->painting = std::thread([state = mState.get(), title] { state->paint(title); });
}

// Closing and abandoning together wakes a painter waiting for a page and stops one in the middle
// of a document; the staged file is then destroyed uncommitted.
ReportPdfStream::~ReportPdfStream() {
    {
        const std::lock_guard lock(mState->mutex);
        mState->closed = true;
        mState->abandoned = true;
    }
    mState->arrived.notify_all();
    if (mState->painting.joinable())
        mState->painting.join();
}

void ReportPdfStream::addPage(const PreparedPage& page) {
    {
        // Pages are prepared faster than they are painted: a few kept waiting, so a long
        // report does not pile up in memory.
        std::unique_lock lock(mState->mutex);
        // Waits while waitingPages pages are held: the 17th page handed in waits until the painter
        // drops page 1.
        mState->room.wait(
            lock, [this] { return mState->pages.size() < waitingPages || mState->paintingEnded; });
        // Once painting has ended (the file could not be opened, or it failed), no page is
        // painted any more: none is kept either.
        if (!mState->paintingEnded)
            mState->pages.push_back(page);
        mState->handedIn = true;
    }
    // Notified after the lock is released, so the painter can take the page at once.
    mState->arrived.notify_all();
}

// Returns the open error before touching the thread, since none was started.
ReportExportResult ReportPdfStream::finish() {
    State& state = *mState;
    const QString& path = state.file.target();
    if (!state.opened)
        return notWritten(path, state.file.errorString());
    {
        const std::lock_guard lock(state.mutex);
        // Closing lets the painter finish the pages still held and end when it asks for a page
        // past the last.
        state.closed = true;
    }
    state.arrived.notify_all();
    if (state.painting.joinable())
        state.painting.join();
    // The checks run after the join, in this order: no pages, a missing picture, a drawing
    // failure, then the file itself.
    if (!state.handedIn)
        return {false, false, QStringLiteral("The report has no pages."), {}};
    if (!state.pictureError.isEmpty())
        return {false, false, state.pictureError, {}};
    if (!state.painted)
        return notWritten(path, QStringLiteral("the PDF could not be drawn."));
    if (!state.file.finishWriting())
        return notWritten(path, state.file.errorString());
    // A folder at the path is refused before the rename, as in commitAll.
    if (QFileInfo(path).isDir())
        return notWritten(path, QStringLiteral("a folder has that name."));
    QString reason;
    if (!state.file.commit(reason))
        return notWritten(path, reason);
    return {true, false, {}, {path}};
}

// Same as exportReport with the PDF format.
ReportExportResult writePdf(const PreparedReport& report, const QString& path,
                            const ReportExportProgress& progress) {
    return exportReport(report, ReportFormat::Pdf, path, progress);
}

ReportExportResult exportReport(const PreparedReport& report, ReportFormat format,
                                const QString& path, const ReportExportProgress& progress) {
    // A fresh Export each call, so no staged files or cancel state carry over between exports.
    return Export(report, progress).run(format, path);
}
