#pragma once
// A named pipe for tests of what the program does with a path that is not a regular file.
// Opening or reading a pipe waits for a writer; so that such a fault fails its test rather
// than hanging the suite, a watchdog lets a waiting reader go after a few seconds (it
// opens the pipe for writing and closes it at once) and says so.

#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace testsupport {

class NamedPipe {
public:
    explicit NamedPipe(QString path) : mPath(std::move(path)) {
        mValid = ::mkfifo(QFile::encodeName(mPath).constData(), 0600) == 0;
        if (mValid) {
            mWatchdog = std::thread([this] { watch(); });
        }
    }
    ~NamedPipe() {
        {
            const std::lock_guard lock(mMutex);
            mStop = true;
        }
        mWake.notify_all();
        if (mWatchdog.joinable()) {
            mWatchdog.join();
        }
    }
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool isValid() const { return mValid; }
    const QString& path() const { return mPath; }
    // True once a reader waited on the pipe long enough to be let go.
    bool readerWasStuck() const { return mStuck; }

private:
    void watch() {
        using namespace std::chrono_literals;
        std::unique_lock lock(mMutex);
        if (mWake.wait_for(lock, 3s, [this] { return mStop; })) {
            return;
        }
        while (!mWake.wait_for(lock, 50ms, [this] { return mStop; })) {
            // Succeeds only while someone has the pipe open for reading.
            const int fd = ::open(QFile::encodeName(mPath).constData(), O_WRONLY | O_NONBLOCK);
            if (fd >= 0) {
                mStuck = true;
                ::close(fd);
            }
        }
    }

    QString mPath;
    bool mValid = false;
    std::atomic<bool> mStuck = false;
    std::mutex mMutex;
    std::condition_variable mWake;
    bool mStop = false;
    std::thread mWatchdog;
};

} // namespace testsupport
