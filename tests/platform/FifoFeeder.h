// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds a FIFO once a reader has opened it, so a reader that waits for a writer gets its bytes and
// goes on instead of hanging the test (and then shows whether it took them for a file). A program
// that never opens the FIFO never gets them.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

class CFifoFeeder {
public:
    CFifoFeeder(const QString& strFifo, QByteArray data)
        : m_thread([this, path = QFile::encodeName(strFifo), data] {
              while (!m_bStop) {
                  // Opening for writing without waiting fails until there is a reader.
                  const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                  if (fd >= 0) {
                      ::fcntl(fd, F_SETFL, 0);
                      [[maybe_unused]] const ssize_t n = ::write(fd, data.constData(), data.size());
                      ::close(fd);
                      return;
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(100));
              }
          }) {}
    ~CFifoFeeder() {
        m_bStop = true;
        m_thread.join();
    }
    CFifoFeeder(const CFifoFeeder&) = delete;
    CFifoFeeder& operator=(const CFifoFeeder&) = delete;

private:
    std::atomic<bool> m_bStop{false};
    std::thread m_thread;
};
