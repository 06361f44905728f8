/*
 * Builds the radio's EEPROM and controller operations from single bus transactions, where a
 * negative status word means failure. EEPROM writes get several attempts with waits between, and
 * bytes are reported to the installed observer once they have moved. find_radio_port comes first,
 * since it leaves the bus on the port that answered and later transactions go there. Waits run
 * through delay_ms, which can end the command while nothing has been written.
 */
#include "radio/link/eeprom_link.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/clock.h"
#include "platform/parallel_port.h"
#include "platform/platform.h"
#include "platform/stop_signals.h"
#include "platform/radio_eeprom.h"
#include "radio/link/bus_driver.h"

namespace quillon {

namespace {

constexpr int WRITE_TIME_MS = 5;    // the EEPROM's internal write time after each byte
constexpr int IDENTITY_READS = 59;  // only the last one counts

struct IdentityAnswer {
    uint8_t bytes[2];
    RadioId id;
};

// Both bytes have to match a row; an answer such as '5', '1' matches none and leaves
// identify_radio with RADIO_UNKNOWN.
constexpr IdentityAnswer IDENTITY_ANSWERS[] = {
    {{'5', '0'}, RADIO_HQ523},
    {{'5', ' '}, RADIO_HQ521},
    {{0xFF, 0xFF}, RADIO_HQ520},
};

// One controller command (a write of 0x60 and the command byte), with up to `attempts`
// tries and a wait after each failed one.
bool send_command(uint8_t command, int attempts, int wait_after_failure) {
    const uint8_t bytes[2] = {RADIO_CONTROLLER, command};
    for (int attempt = 0; attempt < attempts; ++attempt) {
        if (bus_write(bytes, 2) >= 0) return true;
        delay_ms(wait_after_failure);
    }
    return false;
}

TransferObserver* transfer_observer = nullptr;

// Control registers to probe, of which the first port_count entries count; the rest may be left
// over from a longer list set earlier.
std::array<uint16_t, MAX_RADIO_PORTS> ports = {RADIO_PORTS[0], RADIO_PORTS[1], RADIO_PORTS[2]};
size_t port_count = RADIO_PORTS.size();

}  // namespace

TransferObserver* set_transfer_observer(TransferObserver* observer) {
    TransferObserver* previous = transfer_observer;
    transfer_observer = observer;
    return previous;
}

void report_transfer(int count, TransferKind kind) {
    if (transfer_observer != nullptr && count > 0) transfer_observer->bytes_transferred(count, kind);
}

void begin_transfer_phase(TransferPhase phase, int bytes) {
    if (transfer_observer != nullptr) transfer_observer->phase_begins(phase, bytes);
}

void report_no_transfer(int count, TransferKind kind) {
    if (transfer_observer != nullptr && count > 0) transfer_observer->bytes_not_transferred(count, kind);
}

void delay_ms(int n) {
    if (n <= 0) return;
    Clock& c = clock();
    c.wait_until_ms(c.now_ms() + n);
    stop_if_nothing_written();  // an ending signal in the wait stops a command that has written nothing
}

void set_radio_ports(std::span<const uint16_t> controls) {
    if (controls.empty()) controls = RADIO_PORTS;
    port_count = std::min(controls.size(), MAX_RADIO_PORTS);
    std::copy_n(controls.begin(), port_count, ports.begin());
}

std::span<const uint16_t> radio_ports() { return std::span(ports).first(port_count); }

bool find_radio_port() {
    // Addresses block 0 and sets its pointer to 0, which later reads rely on.
    static constexpr uint8_t PROBE[2] = {EEPROM_BLOCK0, 0x00};
    for (uint16_t port : radio_ports()) {
        bus_set_port(port);
        if (bus_write(PROBE, 2) >= 0) return true;
    }
    return false;
}

bool eeprom_write_range(const uint8_t* image, int first, int last, uint8_t device) {
    for (int i = first; i <= last; ++i) {
        // The word address is one byte, so it wraps at 256 while the index into image does not:
        // the range has to stay within 0 to 255. For i = 0x10 in block 0 the bytes are A0, 10 and
        // image[0x10].
        const uint8_t bytes[3] = {device, static_cast<uint8_t>(i), image[i]};
        bool written = false;
        for (int attempt = 0; attempt < EEPROM_ATTEMPTS && !written; ++attempt) {
            written = bus_write(bytes, 3) >= 0;
            // A byte that was acknowledged still needs the EEPROM's write time before the next
            // transaction; a failed attempt waits EEPROM_RETRY_MS, even the last one.
            delay_ms(written ? WRITE_TIME_MS : EEPROM_RETRY_MS);
        }
        if (!written) return false;
        report_transfer(1, TRANSFER_WRITE);
    }
    return true;
}

bool eeprom_poll_ack(uint8_t device) {
    Clock& c = clock();
    const int64_t start = c.now_us();
    for (int poll = 0; poll < ACK_POLLS; ++poll) {
        // Paced from the first poll, so that a slow bus does not stretch the bound.
        if (poll > 0) c.wait_until_us(start + int64_t{poll} * ACK_POLL_GAP_US);
        if (bus_write(&device, 1) >= 0) return true;
    }
    return false;
}

bool eeprom_write_page(const uint8_t* image, int first, int count, uint8_t device) {
    if (count < 1 || count > EEPROM_MAX_PAGE) return false;
    uint8_t bytes[2 + EEPROM_MAX_PAGE] = {device, static_cast<uint8_t>(first)};
    std::memcpy(bytes + 2, image + first, static_cast<size_t>(count));
    bool written = false;
    for (int attempt = 0; attempt < EEPROM_ATTEMPTS && !written; ++attempt) {
        written = bus_write(bytes, 2 + count) >= 0;
        if (!written) delay_ms(EEPROM_RETRY_MS);
    }
    // Without the poll the next page would meet an EEPROM busy with its write cycle and get no
    // acknowledge. Bytes are reported after it, so a page counts once its cycle is over.
    if (!written || !eeprom_poll_ack(device)) return false;
    report_transfer(count, TRANSFER_WRITE);
    return true;
}

bool eeprom_read(uint8_t* buffer, int count, uint8_t device) {
    if (bus_read(device, count, buffer) < 0) return false;
    // bus_read takes 0 as 256 bytes, but report_transfer drops a count of 0, so the full block
    // size is reported instead.
    report_transfer(count == 0 ? EEPROM_BLOCK_SIZE : count, TRANSFER_READ);
    return true;
}

BlockRead eeprom_read_block(uint8_t* buffer, uint8_t device) {
    // Sent again before each read attempt, since a read broken off midway can leave the device's
    // pointer inside the block.
    const uint8_t pointer_to_0[2] = {device, 0x00};
    bool answered = false;
    for (int attempt = 0; attempt < EEPROM_ATTEMPTS; ++attempt) {
        if (attempt > 0) delay_ms(EEPROM_RETRY_MS);
        const BusWord set = bus_write(pointer_to_0, 2);
        // A line held or stuck is no sign that the block is missing; only silence is.
        if (set < 0) {
            if (bus_status(set) != BUS_NO_ACK) answered = true;
            continue;
        }
        answered = true;
        if (eeprom_read(buffer, EEPROM_BLOCK_SIZE, device)) return BlockRead::READ;
    }
    return answered ? BlockRead::FAILED : BlockRead::ABSENT;
}

bool eeprom_block_present(uint8_t device) {
    const uint8_t pointer_to_0[2] = {device, 0x00};
    for (int attempt = 0; attempt < EEPROM_ATTEMPTS; ++attempt) {
        if (attempt > 0) delay_ms(EEPROM_RETRY_MS);
        if (bus_write(pointer_to_0, 2) >= 0) return true;
    }
    return false;
}

// Sends the controller three commands with fixed waits between, finds the port afresh and then
// reads two bytes IDENTITY_READS times. The first two commands must be acknowledged; the third may
// fail, as the second probe decides whether the radio is still there. Earlier reads that fail do
// not matter: the last one's status and bytes decide.
RadioId identify_radio() {
    if (!find_radio_port()) return RADIO_NOT_FOUND;
    delay_ms(10);
    if (!send_command(0x17, 5, 30)) return RADIO_UNKNOWN;
    delay_ms(500);
    if (!send_command(0x18, 5, 20)) return RADIO_UNKNOWN;
    delay_ms(325);
    send_command(0x14, 1, 0);
    delay_ms(40);
    if (!find_radio_port()) return RADIO_NOT_FOUND;

    uint8_t answer[2] = {0, 0};
    BusWord last = 0;
    for (int i = 0; i < IDENTITY_READS; ++i) {
        last = bus_read(RADIO_CONTROLLER, 2, answer);
        delay_ms(last >= 0 ? 5 : 10);
    }
    if (bus_status(last) != BUS_OK) return RADIO_UNKNOWN;
    for (const IdentityAnswer& a : IDENTITY_ANSWERS)
        if (answer[0] == a.bytes[0] && answer[1] == a.bytes[1]) return a.id;
    return RADIO_UNKNOWN;
}

}  // namespace quillon
