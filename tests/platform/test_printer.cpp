/*
 * Runs printer_ready and printer_write against plain files, unusable paths and FIFOs, and against
 * a host layer that fails on request. A test points the PRINTER setting at its target, calls the
 * two functions, then compares the returned code and the bytes that arrived. The setting belongs
 * to the whole process, so the fixture saves it first and puts it back afterwards. The FIFO tests
 * open the read end before the write end, because the order decides whether an open blocks.
 */
#include "platform/printer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <thread>
#include <utility>

#include "platform/dos_codes.h"
#include "platform/settings.h"
#include "tests/support/faulty_host_io.h"
#include "tests/support/temp_system.h"

namespace zarn::dos {
namespace {

class PrinterTest : public ::testing::Test {
protected:
    // An inherited ZARN_PRINTER would win over the PRINTER value that use_printer installs, so it
    // has to go before the test body runs.
    void SetUp() override {
        ::unsetenv("ZARN_PRINTER");
        ::unsetenv("ZARN_SYSTEM_DIR");
    }
    void TearDown() override {
        ::unsetenv("ZARN_SYSTEM_DIR");
        platform::use_settings(saved_);
    }

    static void use_printer(const std::string& path) {
        platform::use_settings(platform::Settings::parse("PRINTER=" + path));
    }

    // A FIFO in the temporary folder, with the printer set to it.
    std::string make_fifo() const {
        const std::string path = system_.host("lpt1.fifo");
        EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
        use_printer(path);
        return path;
    }

    // Filled while the fixture is constructed, before use_printer can run, so it holds the
    // settings from before the test.
    platform::Settings saved_ = platform::settings();
    const testing::TempSystem system_;
};

// Everything a non-blocking reader can take now.
std::string drain(int fd) {
    std::string bytes;
    char buffer[4096];
    // Ends on 0 (no writer left) as well as on -1, which an empty non-blocking FIFO gives while a
    // writer still has it open. On a blocking descriptor the loop would wait for the writers to
    // close.
    ssize_t count = 0;
    while ((count = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, count);
    return bytes;
}

// Blocks until `count` bytes came through `fd`, or the writers went away.
std::string read_exactly(int fd, std::size_t count) {
    std::string bytes;
    char buffer[4096];
    while (bytes.size() < count) {
        // Never asks for more than is still missing: for a count of 5000 the limits are 4096 and
        // then at most 904, so bytes after `count` stay in the pipe.
        const std::size_t wanted = std::min(sizeof buffer, count - bytes.size());
        const ssize_t got = ::read(fd, buffer, wanted);
        if (got <= 0) break;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
    return bytes;
}

TEST_F(PrinterTest, BytesAreAppendedRawToAFile) {
    system_.write_file("ZARN/lpt1.prn", "earlier job\f");
    use_printer(system_.host("ZARN/lpt1.prn"));
    // The length 7 is needed because of the NUL: built from the literal alone, the string would
    // end after three bytes.
    const std::string control("\x1B@\x0F\x00\xFF\r\n", 7);
    EXPECT_TRUE(printer_ready());
    EXPECT_EQ(printer_write(control), code::success);
    EXPECT_EQ(printer_write("line two\r\n"), code::success);
    EXPECT_EQ(printer_write(""), code::success);
    EXPECT_EQ(system_.read_file("ZARN/lpt1.prn"), "earlier job\f" + control + "line two\r\n");
}

TEST_F(PrinterTest, ARelativePathIsInTheSystemDirectory) {
    ::setenv("ZARN_SYSTEM_DIR", system_.system_dir().c_str(), 1);
    use_printer("LPT1.PRN");
    EXPECT_EQ(printer_write("page"), code::success);
    EXPECT_EQ(system_.read_file("ZARN/LPT1.PRN"), "page");
}

TEST_F(PrinterTest, NothingUsableIsNotReady) {
    // Opening a FIFO for writing blocks while nobody reads it, unless O_NONBLOCK is given, so this
    // target also shows that neither call hangs.
    ASSERT_EQ(::mkfifo(system_.host("no-reader.fifo").c_str(), 0600), 0);
    for (const std::string& target : {std::string(), system_.host("missing/lpt1.prn"),
                                      system_.host("ZARN"), system_.host("no-reader.fifo")}) {
        SCOPED_TRACE("PRINTER=" + target);
        use_printer(target);
        EXPECT_FALSE(printer_ready());
        EXPECT_EQ(printer_write("x"), code::device_write_fault);
        // An empty job still needs a usable target; on a good one the same call succeeds.
        EXPECT_EQ(printer_write(""), code::device_write_fault);
    }
    EXPECT_FALSE(system_.exists("missing"));
}

TEST_F(PrinterTest, AFifoWithAReaderGetsTheBytes) {
    const std::string path = make_fifo();
    // O_NONBLOCK lets the read end open with no writer present; a plain open would wait for one.
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    EXPECT_TRUE(printer_ready());
    // The literal is split because a hex escape takes every hex digit that follows: "\x1BE" would
    // be read as one escape, not as ESC and the letter E.
    EXPECT_EQ(printer_write(std::string("\x1B"
                                        "E\x00",
                                        3)),
              code::success);
    EXPECT_EQ(drain(reader), std::string("\x1B"
                                         "E\x00",
                                         3));
    ::close(reader);
    EXPECT_FALSE(printer_ready());
}

TEST_F(PrinterTest, AWriteWaitsForASlowReader) {
    // More than a pipe holds, so the writer must wait for the reader to
    // catch up rather than give up when the pipe is full.
    const std::string path = make_fifo();
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int keep_open = ::open(path.c_str(), O_WRONLY);  // no end of file between jobs
    ASSERT_GE(keep_open, 0);
    // Back to blocking reads, so that read_exactly waits for data instead of stopping at the first
    // empty moment. The flag was needed only for the open.
    ASSERT_EQ(::fcntl(reader, F_SETFL, 0), 0);

    std::string job(1 << 20, '\0');
    // The values run 0, 7, 14 and so on modulo 256. As 7 is odd, each block of 256 bytes holds
    // every byte value once, NUL included.
    for (std::size_t i = 0; i < job.size(); ++i) job[i] = static_cast<char>(i * 7);
    std::string received;
    std::thread slow_reader([&] { received = read_exactly(reader, job.size()); });
    const int result = printer_write(job);
    ::close(keep_open);  // the reader sees the end of file should the job stop short
    // The thread fills `received`, so it may be compared only after the join.
    slow_reader.join();
    ::close(reader);

    EXPECT_EQ(result, code::success);
    EXPECT_TRUE(received == job) << received.size() << " bytes of " << job.size();
}

TEST_F(PrinterTest, AReaderThatGoesAwayIsAWriteFault) {
    const std::string path = make_fifo();
    const int reader = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int keep_open = ::open(path.c_str(), O_WRONLY);
    ASSERT_GE(keep_open, 0);
    ASSERT_EQ(::fcntl(reader, F_SETFL, 0), 0);

    // The reader takes the first bytes and leaves while the job is written:
    // the write fails instead of the program dying of SIGPIPE.
    std::thread leaving_reader([&] {
        // Takes 4096 of the 1048576 bytes; the rest is far more than a default pipe buffers, so
        // the writer is still busy when the last reader closes.
        read_exactly(reader, 4096);
        ::close(reader);
    });
    const int result = printer_write(std::string(1 << 20, 'x'));
    ::close(keep_open);
    leaving_reader.join();

    EXPECT_EQ(result, code::device_write_fault);
    // The signal state of the calling thread must be as before: no SIGPIPE left pending and none
    // left blocked. With a null set, pthread_sigmask only reports the mask.
    sigset_t pending;
    sigset_t blocked;
    ASSERT_EQ(::sigpending(&pending), 0);
    ASSERT_EQ(::pthread_sigmask(SIG_BLOCK, nullptr, &blocked), 0);
    EXPECT_EQ(::sigismember(&pending, SIGPIPE), 0);
    EXPECT_EQ(::sigismember(&blocked, SIGPIPE), 0);
}

TEST_F(PrinterTest, AFailingHostIsAWriteFault) {
    use_printer(system_.host("ZARN/lpt1.prn"));
    for (const auto& [op, errno_value] :
         {std::pair{testing::HostOp::open, EACCES}, std::pair{testing::HostOp::write, EIO},
          std::pair{testing::HostOp::close, EIO}}) {
        SCOPED_TRACE("failing operation " + std::to_string(static_cast<int>(op)));
        // A new object for each round keeps one round's failure out of the next.
        testing::FaultyHostIo faulty;
        const platform::ScopedHostIo installed(faulty);
        faulty.fail(op, errno_value);
        EXPECT_EQ(printer_write("job"), code::device_write_fault);
    }

    // A disk that fills up in the middle of the job.
    testing::FaultyHostIo full;
    const platform::ScopedHostIo installed(full);
    full.fill_disk_after(2);
    EXPECT_EQ(printer_write("abcdef"), code::device_write_fault);
}

TEST_F(PrinterTest, ARefusedOpenIsNotReady) {
    use_printer(system_.host("ZARN/lpt1.prn"));
    testing::FaultyHostIo faulty;
    const platform::ScopedHostIo installed(faulty);
    // The failure is spent on the first check. The second one succeeds, so a refusal is not
    // remembered.
    faulty.fail(testing::HostOp::open, EACCES);
    EXPECT_FALSE(printer_ready());
    EXPECT_TRUE(printer_ready());
}

}  // namespace
}  // namespace zarn::dos
