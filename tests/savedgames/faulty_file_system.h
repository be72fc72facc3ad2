// The real file system with faults injected on request: a failing write, a
// failing commit, a failing read, a file that cannot be opened.
#pragma once

#include <stdexcept>

#include "backends/posix/std_file_system.h"

namespace velmora::testing {

class FaultyFileSystem : public services::FileSystem {
public:
    int failWriteAt = 0;  // the n-th write since the start, from 1, throws; 0 for none
    bool failCommit = false;
    bool failRead = false;
    bool refuseReading = false;  // openForReading gives nullptr for every file
    int writes = 0;

    std::optional<std::string> findFile(const std::string& path) const override { return real_.findFile(path); }

    std::unique_ptr<services::InputFile> openForReading(const std::string& path) override {
        if (refuseReading) return nullptr;
        auto file = real_.openForReading(path);
        if (file && failRead) return std::make_unique<FailingInput>();
        return file;
    }

    std::unique_ptr<services::OutputFile> openForReplacing(const std::string& path) override {
        auto file = real_.openForReplacing(path);
        if (!file) return nullptr;
        return std::make_unique<CountingOutput>(std::move(file), *this);
    }

private:
    class FailingInput : public services::InputFile {
    public:
        std::size_t read(char*, std::size_t) override {
            throw std::runtime_error("Cannot read the file: Input/output error");
        }
    };

    class CountingOutput : public services::OutputFile {
    public:
        CountingOutput(std::unique_ptr<services::OutputFile> real, FaultyFileSystem& owner)
            : real_(std::move(real)), owner_(owner) {}
        void write(const std::string& piece) override {
            if (++owner_.writes == owner_.failWriteAt) throw std::runtime_error("Cannot write the file: No space left");
            real_->write(piece);
        }
        void commit() override {
            if (owner_.failCommit) throw std::runtime_error("Cannot save the file: Input/output error");
            real_->commit();
        }

    private:
        std::unique_ptr<services::OutputFile> real_;
        FaultyFileSystem& owner_;
    };

    posix::StdFileSystem real_;
};

}  // namespace velmora::testing
