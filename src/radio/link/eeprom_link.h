// The radio's operations on top of the bus: find the port it hangs on, write a range of
// EEPROM bytes, read a block back, wait, and ask the controller which model it is.
#pragma once

#include <cstdint>
#include <span>

namespace quillon {

enum RadioId : int {
    RADIO_NOT_FOUND = -1,  // no radio on any printer port
    RADIO_UNKNOWN = 0,     // a radio, but its type cannot be determined
    RADIO_HQ520 = 1,       // Standard
    RADIO_HQ521 = 2,       // Enhanced
    RADIO_HQ523 = 3,       // Enhanced, and takes channels on different reference steps
};

// EEPROM blocks and the controller, as address bytes.
inline constexpr uint8_t EEPROM_BLOCK0 = 0xA0;
inline constexpr uint8_t EEPROM_BLOCK1 = 0xA2;
inline constexpr uint8_t RADIO_CONTROLLER = 0x60;

// Attempts at one EEPROM transaction, and the wait after a failed one.
inline constexpr int EEPROM_ATTEMPTS = 8;
inline constexpr int EEPROM_RETRY_MS = 10;

enum TransferKind : uint8_t { TRANSFER_READ, TRANSFER_WRITE };

// The steps of the radio's transfers that a progress counts apart: the whole radio read,
// and a write's backup (read), its write and its read-back.
enum TransferPhase : uint8_t { PHASE_READ, PHASE_BACKUP, PHASE_WRITE, PHASE_READ_BACK };

// The kind of bytes a phase moves.
constexpr TransferKind phase_kind(TransferPhase phase) { return phase == PHASE_WRITE ? TRANSFER_WRITE : TRANSFER_READ; }

// Told of the EEPROM bytes as they are written and read, for a progress display. None is
// installed unless a job installs one.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;
    // A phase begins that moves so many bytes of its kind (the first guess: a radio
    // without block 1 moves less, and says so).
    virtual void phase_begins(TransferPhase /*phase*/, int /*bytes*/) {}
    virtual void bytes_transferred(int count, TransferKind kind) = 0;
    // count bytes that were expected will not be moved (a block the radio has not got).
    virtual void bytes_not_transferred(int /*count*/, TransferKind /*kind*/) {}
};

// Installs the observer (null for none); returns the one installed before.
TransferObserver* set_transfer_observer(TransferObserver* observer);
// Tells the installed observer, if any, of count bytes written or read.
void report_transfer(int count, TransferKind kind);
// Tells it of count bytes a whole-EEPROM transfer leaves out, as the radio has no room for them.
void report_no_transfer(int count, TransferKind kind);
// Tells it that a phase of so many bytes begins.
void begin_transfer_phase(TransferPhase phase, int bytes);

// Waits n milliseconds on the installed clock (sleeping, not spinning); n <= 0 returns
// at once.
void delay_ms(int n);

// Probes the radio's ports in turn and leaves the bus on the first that answers (then the
// EEPROM's address pointer is 0), or on the last tried.
bool find_radio_port();

// The control registers find_radio_port tries, in order: the three printer ports of the
// radio protocol, unless the link has set others (at most MAX_RADIO_PORTS; none: the three).
void set_radio_ports(std::span<const uint16_t> controls);
std::span<const uint16_t> radio_ports();

// Writes image[first..last] into the block addressed by device, image index = word
// address, one transaction per byte with up to 8 attempts each. False when a byte could
// not be written; the bytes before it stay written. first > last writes nothing.
bool eeprom_write_range(const uint8_t* image, int first, int last, uint8_t device);

// The largest write page of the parts this class of radio carries (a 24C04's).
inline constexpr int EEPROM_MAX_PAGE = 16;
// Acknowledge polling: how often the EEPROM is asked at most after a write, and how far
// apart. 19.9 ms in all, about twice the 10 ms the slowest parts of this class take for a
// write cycle (5 ms the others).
inline constexpr int ACK_POLLS = 200;
inline constexpr int ACK_POLL_GAP_US = 100;

// Ends a write cycle by acknowledge polling: the block's address alone, sent until the
// EEPROM acknowledges it again (its cycle is over), ACK_POLLS times at most. False when
// it never does, as for a byte that is never acknowledged.
bool eeprom_poll_ack(uint8_t device);

// Writes image[first..first+count-1] (count from 1 to EEPROM_MAX_PAGE, within one page
// of the part) as one page write, with up to 8 attempts, and ends its write cycle by
// acknowledge polling. False when the page could not be written or the EEPROM never
// acknowledged again; the pages before it stay written.
bool eeprom_write_page(const uint8_t* image, int first, int count, uint8_t device);

// Reads count bytes (256 when count is 0 or 256) from the block's address pointer.
bool eeprom_read(uint8_t* buffer, int count, uint8_t device);

enum class BlockRead {
    READ,    // all 256 bytes
    ABSENT,  // no attempt was acknowledged at all: the radio has no such block
    FAILED,  // the block answered, but never gave its bytes whole
};

// Reads a whole block from its address 0: the pointer set and the 256 bytes read, with up
// to EEPROM_ATTEMPTS attempts as a byte write gets, so that one transaction the radio
// missed does not lose the block.
BlockRead eeprom_read_block(uint8_t* buffer, uint8_t device);

// Whether the block acknowledges its address (its pointer is set to 0), within as many
// attempts: a radio that missed one transaction is not taken for one without the block.
bool eeprom_block_present(uint8_t device);

// The identification handshake with the radio's controller.
RadioId identify_radio();

}  // namespace quillon
