#include "platform/sim/sim_eeprom.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/clock.h"
#include "platform/link_rule.h"
#include "platform/platform.h"

namespace quillon {

namespace {

constexpr uint8_t EEPROM_DEVICE = 0xA0;

bool write_all(int fd, const uint8_t* bytes, size_t count, off_t offset) {
    while (count > 0) {
        const ssize_t n = ::pwrite(fd, bytes, count, offset);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        count -= static_cast<size_t>(n);
        offset += n;
    }
    return true;
}

// The write time runs on the installed clock; without one no time passes.
int64_t now_us() { return platform().clock != nullptr ? platform().clock->now_us() : 0; }

}  // namespace

SimEeprom::~SimEeprom() {
    if (image_fd_ >= 0) ::close(image_fd_);
}

void SimEeprom::configure(int size, int page, int twr_ms) {
    size_ = size == EEPROM_BLOCK_SIZE ? EEPROM_BLOCK_SIZE : EEPROM_IMAGE_SIZE;
    page_ = page;
    twr_ms_ = twr_ms;
    memory_.fill(0xFF);
    clear_pending();
    pointer_ = 0;
    busy_known_ = false;
}

bool SimEeprom::open_image(const std::string& path, char* error, size_t size) {
    // Written back after every write: reached as the program's other files are, so that a
    // link another user planted in a shared directory is not followed.
    PathFailure failure;
    const int fd = open_by_rule(path.c_str(), O_RDWR | O_CREAT, 0644, failure);
    if (fd < 0) {
        std::snprintf(error, size, "image %s: %s", path.c_str(), failure.why.c_str());
        return false;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        std::snprintf(error, size, "image %s: not a regular file", path.c_str());
        ::close(fd);
        return false;
    }
    if (st.st_size == 0) {
        if (!write_all(fd, memory_.data(), static_cast<size_t>(size_), 0)) {
            std::snprintf(error, size, "image %s: %s", path.c_str(), std::strerror(errno));
            ::close(fd);
            return false;
        }
    } else if (st.st_size != size_) {
        std::snprintf(error, size, "image %s holds %lld bytes, the EEPROM %d", path.c_str(),
                      static_cast<long long>(st.st_size), size_);
        ::close(fd);
        return false;
    } else {
        const ssize_t n = ::pread(fd, memory_.data(), static_cast<size_t>(size_), 0);
        if (n != size_) {
            std::snprintf(error, size, "image %s: cannot read it", path.c_str());
            ::close(fd);
            return false;
        }
    }
    if (image_fd_ >= 0) ::close(image_fd_);
    image_fd_ = fd;
    image_ok_ = true;
    return true;
}

bool SimEeprom::reload_image() {
    if (image_fd_ < 0) return false;
    std::array<uint8_t, EEPROM_IMAGE_SIZE> content{};
    if (::pread(image_fd_, content.data(), static_cast<size_t>(size_), 0) != size_) return false;
    memory_ = content;
    return true;
}

void SimEeprom::load(std::span<const uint8_t> content) {
    const size_t n = content.size() < static_cast<size_t>(size_) ? content.size() : static_cast<size_t>(size_);
    std::memcpy(memory_.data(), content.data(), n);
    save(0, static_cast<int>(n));
}

void SimEeprom::save(int first, int count) {
    if (image_fd_ < 0 || count <= 0) return;
    if (!write_all(image_fd_, memory_.data() + first, static_cast<size_t>(count), first)) image_ok_ = false;
}

bool SimEeprom::busy() const { return busy_known_ && now_us() < busy_until_us_; }

bool SimEeprom::address(uint8_t address_byte) {
    const uint8_t device = address_byte & 0xFE;
    const int block = (device - EEPROM_DEVICE) >> 1;
    if ((device & 0xFC) != EEPROM_DEVICE || block >= size_ / EEPROM_BLOCK_SIZE) return false;
    if (faults_.refuses(address_byte) || busy()) return false;
    block_ = block;
    expect_word_address_ = (address_byte & 1) == 0;
    return true;
}

bool SimEeprom::receive(uint8_t byte) {
    if (expect_word_address_) {
        pointer_ = (block_ << 8 | byte) & (size_ - 1);
        expect_word_address_ = false;
        return true;
    }
    // A radio that drops out takes nothing more, and what it took of the write is lost
    // with it: its write cycle would have begun only at the stop.
    if (faults_.dropped_out()) {
        clear_pending();
        return false;
    }
    ++faults_.received;
    // A byte past the end of the page goes to the page's start, over what was taken there.
    pending_[static_cast<size_t>(pointer_)] = byte;
    pending_mask_.set(static_cast<size_t>(pointer_));
    if (pointer_ < pending_low_) pending_low_ = pointer_;
    if (pointer_ > pending_high_) pending_high_ = pointer_;
    pointer_ = next_in_page(pointer_);
    return true;
}

uint8_t SimEeprom::transmit() {
    uint8_t value = memory_[static_cast<size_t>(pointer_)];
    if (pointer_ == faults_.flip_address) value ^= 0x01;
    pointer_ = (pointer_ + 1) & (size_ - 1);
    return value;
}

void SimEeprom::stopped() {
    if (pending_high_ < 0) return;
    // The write cycle starts at the stop; until it is over the EEPROM acknowledges nothing.
    // The bytes taken lie in one page.
    int first = -1, last = -1;
    for (int i = pending_low_; i <= pending_high_; ++i) {
        if (!pending_mask_.test(static_cast<size_t>(i))) continue;
        memory_[static_cast<size_t>(i)] = pending_[static_cast<size_t>(i)];
        ++faults_.written;
        if (first < 0) first = i;
        last = i;
    }
    clear_pending();
    save(first, last - first + 1);
    busy_known_ = true;
    busy_until_us_ = now_us() + int64_t{twr_ms_} * 1000;
}

void SimEeprom::restarted() {
    // Without a stop the EEPROM never starts its write cycle: the bytes are dropped.
    clear_pending();
}

void SimEeprom::clear_pending() {
    pending_mask_.reset();
    pending_low_ = EEPROM_IMAGE_SIZE;
    pending_high_ = -1;
}

}  // namespace quillon
