/*
 * Holds the table of the program's commands and runs one of them from its arguments to its exit
 * status, without the screens. run_cli_command parses the words, answers help and version, checks
 * what the row demands, applies the options and then calls either the row's own function or, for a
 * row with a check, run_radio_job. Jobs report through a LineDisplay on standard error, so
 * standard output carries results alone, and a result that could not be written there turns
 * success into a file error. The display and keyboard are lent to the shared platform for the
 * length of the job and must be taken back before the function returns.
 */
#include "cli/cli_commands.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "cli/data_jobs.h"
#include "cli/radio_jobs.h"
#include "radio/audit_log.h"
#include "files/initial_data.h"
#include "planning/field_rules.h"
#include "platform/exit_status.h"
#include "platform/platform.h"
#include "platform/stop_signals.h"
#include "platform/version.h"
#include "radio/link/radio_link.h"
#include "shell/config_file.h"
#include "shell/launch.h"
#include "shell/state.h"

namespace quillon {

namespace {

// quillon help [COMMAND]: needs no radio, printer or configuration, so it is answered
// before any is set up.
int help_of(const CliArgs& args);
// Gives the help row a function of the type the table needs. run_cli_command compares the row's
// pointer with this one and calls help_of itself, before there is a LineDisplay to pass.
int run_help_job(const CliArgs& args, LineDisplay&) { return help_of(args); }

// A row with .check is a radio job, run by run_radio_job through .check and .on_radio; a row
// without one is run through .run. .options holds the bits take_option lets through, so a bit in
// .required must stand in .options too, or the command would demand an option it refuses.
// run_cli_command tests .required for CLI_OUTPUT and CLI_CHANNELS alone; another bit there has no
// effect until a test is added. The order of the rows is the order of the command list in the
// program's help.
constexpr CliCommand COMMANDS[] = {
    {
        .name = "read",
        .synopsis = "-o IMAGE",
        .summary = "read the radio's EEPROM into an image file",
        .help = "Reads both blocks of the radio's EEPROM (or the one it has) into IMAGE: raw\n"
                "bytes for .bin, Intel HEX for .hex (--format overrides the extension).\n",
        .min_operands = 0,
        .max_operands = 0,
        .options = CLI_OUTPUT | CLI_FORCE | CLI_FORMAT,
        .required = CLI_OUTPUT,
        .radio = RadioNeed::PORT,
        .operation = "read",
        .check = check_read_job,
        .on_radio = read_job,
    },
    {
        .name = "write",
        .synopsis = "IMAGE [--yes] [--dry-run]",
        .summary = "put an image file back into the radio",
        .help = "Writes IMAGE (a .bin or .hex file, such as a backup) into the radio: the radio\n"
                "is identified and checked as for programming, backed up to a new file first,\n"
                "its serial number (bytes 0-3) is kept, the \"Customisation\" byte is written\n"
                "\"Disabled\" first and as the image has it last, and both blocks are read back\n"
                "and compared. --yes answers the question before writing; --fast writes it in\n"
                "pages.\n",
        .min_operands = 1,
        .max_operands = 1,
        .options = CLI_YES | CLI_FORMAT | CLI_FAST | CLI_DRY_RUN,
        .radio = RadioNeed::KNOWN_TYPE,
        .operation = "write",
        .check = check_write_job,
        .on_radio = write_job,
    },
    {
        .name = "program",
        .synopsis = "FILE [--yes] [--dry-run] [--set LABEL=VALUE]...",
        .summary = "program the radio with a data file",
        .help = "Loads the data file FILE (.QDL, or .QDP in the Standard format) and programs\n"
                "the radio with it, with every check and message of PROGRAM RADIO. The question\n"
                "naming the crystals the set needs is answered 'Y' by --yes; without it the job\n"
                "stops there with status 3. --fast writes the image in pages.\n",
        .min_operands = 1,
        .max_operands = 1,
        .options = CLI_YES | CLI_SET | CLI_FAST | CLI_DRY_RUN,
        .radio = RadioNeed::ANY_TYPE,
        .operation = "program",
        .check = check_program_job,
        .on_radio = program_job,
    },
    {
        .name = "upload",
        .synopsis = "-o FILE",
        .summary = "read the radio's customisation into a data file",
        .help = "Uploads the radio's customisation, as UPLOAD DATA does, and saves it as the\n"
                "data file FILE in the current format.\n",
        .min_operands = 0,
        .max_operands = 0,
        .options = CLI_OUTPUT | CLI_FORCE,
        .required = CLI_OUTPUT,
        .radio = RadioNeed::KNOWN_TYPE,
        .operation = "upload",
        .check = check_upload_job,
        .on_radio = upload_job,
    },
    {
        .name = "verify",
        .synopsis = "FILE|IMAGE",
        .summary = "compare the radio with a data file or an image",
        .help = "Reads the radio and compares it with the image programming would write for the\n"
                "data file FILE, or with the image file IMAGE (.bin, .hex), over the bytes the\n"
                "customisation covers, then value by value: the radio decoded as an upload\n"
                "decodes it, every value the pages show against FILE's. Each difference is\n"
                "listed on standard output as\n"
                "  0xADDR expected 0xEE found 0xFF  PARAMETER [channel N]\n"
                "  Page: Label [channel N]: \"value in FILE\" -> \"value in the radio\"\n"
                "followed by their count. Status 0 when equal, 1 when they differ.\n",
        .min_operands = 1,
        .max_operands = 1,
        .options = CLI_FORMAT | CLI_SET,
        .radio = RadioNeed::KNOWN_TYPE,
        .operation = "verify",
        .check = check_verify_job,
        .on_radio = verify_job,
    },
    {
        .name = "image",
        .synopsis = "FILE -o IMAGE",
        .summary = "the image programming would write for a data file",
        .help = "Builds the EEPROM image programming would write for the data file FILE, without\n"
                "a radio, and writes it to IMAGE (.bin or .hex). The bits no value covers are 0,\n"
                "or with --base those of the image BASE (a radio's backup), serial number\n"
                "included: then IMAGE is what that radio holds once programmed with FILE.\n",
        .min_operands = 1,
        .max_operands = 1,
        .options = CLI_OUTPUT | CLI_FORCE | CLI_FORMAT | CLI_BASE | CLI_SET,
        .required = CLI_OUTPUT,
        .run = run_image_job,
    },
    {
        .name = "print",
        .synopsis = "FILE",
        .summary = "print a data file's report",
        .help = "Prints the report of the data file FILE on the first ready printer port, as\n"
                "PRINT DATA does (see --lpt1, --lpt2, --lpt3).\n",
        .min_operands = 1,
        .max_operands = 1,
        .options = CLI_SET,
        .run = run_print_job,
    },
    {
        .name = "new",
        .synopsis = "-o FILE [--order-code CODE]",
        .summary = "a data file of the start-up customisation",
        .help = "Saves the customisation the screens start with as the data file FILE: the\n"
                "built-in values, or those of INIT.HQI when the current directory holds one,\n"
                "with the order code's rule applied. --order-code gives the order code as if\n"
                "typed into the Channel Data page's \"Order code\" field (21 characters such as\n"
                "01.H1600.SAHAH0.00.00): it goes through the field's check and brings the\n"
                "package's defaults with it. --yes answers 'Y' to the page's questions\n"
                "(converting Enhanced data to Standard, test data for a customised package).\n",
        .min_operands = 0,
        .max_operands = 0,
        .options = CLI_OUTPUT | CLI_FORCE | CLI_ORDER_CODE | CLI_YES,
        .required = CLI_OUTPUT,
        .run = run_new_job,
    },
    {
        .name = "show",
        .synopsis = "FILE|IMAGE",
        .summary = "the customisation as text, page by page",
        .help = "Writes the customisation of the data file FILE (or of the image file IMAGE,\n"
                "decoded as an upload decodes a radio) to standard output as the pages show it:\n"
                "each page's title, then a \"Label: value\" line for every field the page shows,\n"
                "the channel table as one row per channel under the page's column headings. With\n"
                "--format json: {\"Page\": {\"Label\": \"value\", ...}, ...}, a channel column and the\n"
                "two values of a row as arrays, every value as set takes it back.\n",
        .min_operands = 1,
        .max_operands = 1,
        .options = CLI_JSON,
        .run = run_show_job,
    },
    {
        .name = "diff",
        .synopsis = "A B",
        .summary = "the values two data files or images differ in",
        .help = "Compares A and B, each a data file or an image file (.bin, .hex; decoded as an\n"
                "upload decodes a radio), as the pages show them. Each value that differs is\n"
                "listed on standard output as\n"
                "  Page: Label [channel N]: \"value in A\" -> \"value in B\"\n"
                "followed by their count; with --format json, the members of show's JSON that\n"
                "differ, each as [A's value, B's value] (null where one does not show it).\n"
                "Status 0 when equal, 1 when they differ.\n",
        .min_operands = 2,
        .max_operands = 2,
        .options = CLI_JSON,
        .run = run_diff_job,
    },
    {
        .name = "export",
        .synopsis = "FILE [-o CSV]",
        .summary = "the channel table of a data file as CSV",
        .help = "Writes the channel table of the data file FILE (or of an image file, decoded as\n"
                "show decodes it) as CSV (RFC 4180) to CSV, or to standard output without -o: a\n"
                "header row of the Channel Data page's column headings, then one row per\n"
                "channel, values as the page shows them, CTCSS tones in Hz (0 for none). With\n"
                "--format chirp, the channels in use as CHIRP's generic CSV memories (Location,\n"
                "Frequency, Duplex, Offset, Tone, rToneFreq, cToneFreq, ...), for CHIRP and the\n"
                "radios it programs.\n",
        .min_operands = 1,
        .max_operands = 1,
        .options = CLI_OUTPUT | CLI_FORCE | CLI_CSV_FORMAT,
        .run = run_export_job,
    },
    {
        .name = "import",
        .synopsis = "FILE --channels CSV -o OUT",
        .summary = "a data file with its channel table from CSV",
        .help = "Loads the data file FILE, puts the channel table of CSV into it and saves the\n"
                "result as OUT. The CSV has the columns export writes, \"Ch No\" among them;\n"
                "channels it does not name keep their values. A CSV whose header names\n"
                "\"Location\" is CHIRP's: its memories are the channels (Location the channel\n"
                "number, Frequency the receive frequency, Duplex and Offset the transmit\n"
                "frequency, Tone and the tone columns the CTCSS tones), and channels it does not\n"
                "list are left empty. Columns may be separated by ';' where the header is. Every\n"
                "value goes through the checks the Channel Data page makes when it is typed\n"
                "(band, birdies, reference step, switching bandwidth, ranges); a value refused\n"
                "is reported as CSV:LINE:COLUMN: message, and then nothing is written. --yes\n"
                "answers 'Y' to the page's questions (a new TCXO).\n",
        .min_operands = 1,
        .max_operands = 1,
        .options = CLI_CHANNELS | CLI_OUTPUT | CLI_FORCE | CLI_YES,
        .required = CLI_CHANNELS | CLI_OUTPUT,
        .run = run_import_job,
    },
    {
        .name = "set",
        .synopsis = "FILE LABEL=VALUE... -o OUT",
        .summary = "fields of a data file set as if typed on the pages",
        .help = "Loads the data file FILE, types each VALUE into the field LABEL names, in the\n"
                "order given, and saves the result as OUT. A field is named as its page labels\n"
                "it (\"Individual identity\"), a channel column with its channel\n"
                "(\"Transmit Freqs[3]\"), the second of two values on a row with [2]\n"
                "(\"Encode tone durations[2]\"), and where two pages share a label with the page\n"
                "first (\"HQ520 File Page:Order code\"); a value is written as the page shows it.\n"
                "Each goes through the field's editor, its check and its rule as when typed on\n"
                "the page; a value the field already holds is left alone. The first value\n"
                "refused is reported with the page's message (status 3) and nothing is written.\n"
                "--yes answers 'Y' to the page's questions.\n",
        .min_operands = 2,
        .max_operands = INT_MAX,
        .options = CLI_OUTPUT | CLI_FORCE | CLI_YES,
        .required = CLI_OUTPUT,
        .run = run_set_job,
    },
    {
        .name = "help",
        .synopsis = "[COMMAND]",
        .summary = "a command's help; without one, the program's",
        .help = "Shows the help of COMMAND, as quillon COMMAND --help does; without one, the\n"
                "help of the program, as quillon --help does.\n",
        .min_operands = 0,
        .max_operands = 1,
        .run = run_help_job,  // answered before anything is set up: see run_cli_command
    },
};

// Goes to standard output as the head of a help text and to standard error after a usage error,
// hence the stream as a parameter.
void print_usage_line(std::FILE* out, const CliCommand& c) {
    std::fprintf(out, "Usage: quillon %s %s [OPTIONS]\n", c.name, c.synopsis);
}

// One option's paragraph in a command's help, shown when the command's options include its bit.
struct OptionHelp {
    unsigned bit;
    const char* text;
};

// Printed in this order. --format has three rows, one for each of its bits, so a command shows
// only the form it takes: write shows bin|hex, export shows csv|chirp. A new job option needs a
// row here as well as its bit and its parser row, or a command accepts it without its help saying
// so.
constexpr OptionHelp OPTION_HELP[] = {
    {CLI_OUTPUT, "  -o, --output FILE   the file to write, - for standard output; an existing file\n"
                 "                      is kept unless --force\n"},
    {CLI_FORCE, "  -f, --force         replace an existing output file\n"},
    {CLI_FORMAT, "  --format bin|hex    the image format, whatever the file's extension\n"},
    {CLI_CSV_FORMAT, "  --format csv|chirp  the program's own columns (csv) or CHIRP's (chirp)\n"},
    {CLI_YES, "  -y, --yes           answer 'Y' to the program's questions\n"},
    {CLI_CHANNELS, "  --channels CSV      the channel table to import\n"},
    {CLI_BASE, "  --base IMAGE        the image whose bits no value covers the result keeps\n"},
    {CLI_ORDER_CODE, "  --order-code CODE   the order code, checked as the Channel Data page checks it\n"},
    {CLI_JSON, "  --format text|json  the result as text (the default) or as JSON\n"},
    {CLI_SET, "  --set LABEL=VALUE   work on the data file with the field set, as set would\n"
              "                      set it (any number, in order); the file is not changed\n"},
    {CLI_FAST, "  --fast[=PAGE]       the fast mode: the image in aligned pages of PAGE bytes\n"
               "                      (8, the default, or 16), each write ended as soon as the\n"
               "                      EEPROM answers again; read back and checked as ever\n"},
    {CLI_DRY_RUN, "  --dry-run           identify the radio and make every check, show the\n"
                  "                      question, and stop where the radio would be written\n"
                  "                      (status 0 when it would be): nothing written, no\n"
                  "                      backup, no log line\n"},
};

void print_help(const CliCommand& c) {
    print_usage_line(stdout, c);
    // The help text ends its own last line, so the newline after it makes the blank line before
    // "Options:".
    std::printf("\n%s\nOptions:\n", c.help);
    for (const OptionHelp& o : OPTION_HELP)
        if ((c.options & o.bit) != 0) std::fputs(o.text, stdout);
    // These go with every command and have no bit to select them by.
    std::fputs("  -q, --quiet         only errors, and the message a failed job ended on, on\n"
               "                      standard error (no prompts, no progress)\n"
               "  -h, --help          show this text\n"
               "and every option of the screens program, before or after the command (--radio,\n"
               "--lpt1..--lpt3, --drive, --engineering, --config...; see quillon --help).\n"
               "\n"
               "A data file is found as the File Page finds it (in any case, .QDL or .QDP added,\n"
               "X: mapped by --drive); - is standard input, and a pipe is read as a file.\n"
               "\n"
               "Exit status: 0 done (verify, diff: no difference), 1 differences found,\n"
               "2 bad command line, 3 refused (data or check, or a question not answered\n"
               "--yes), 4 no radio, 5 the radio's write or read-back failed, 6 a file could\n"
               "not be read or written, 7 the radio port in use by another program, 8 the\n"
               "radio port cannot be opened (no adapter, no permission), 128+N ended by\n"
               "signal N.\n",
               stdout);
}

// A result that did not reach standard output (a full disk behind a redirection) is no
// result: the fault, said as an error; empty when it did.
std::string output_fault(LineDisplay& line) {
    // Only reports the fault: the caller has to turn a non-empty answer into a failed status.
    std::string fault = standard_output_fault();
    if (!fault.empty()) line.error(fault);
    return fault;
}

// A radio job: its check, then the radio reached as its row says (the port claimed, the
// link named, the radio found or identified), then the job on it. Its audit line is
// recorded however it ends, under the hold that keeps a signal from leaving the radio
// half-written; its status is the one its result maps to, which the line records too.
int run_radio_job(const CliCommand& c, const CliArgs& args, LineDisplay& line) {
    RadioJob job{.args = args, .line = line};
    // Set before the check, so that the entry names its operation whatever happens next.
    job.audit.operation = c.operation;
    // A check that fails returns before the recorder below exists, so a job refused here leaves no
    // audit line.
    if (const int status = c.check(job); status != EXIT_DONE) return status;
    // Declared before the recorder and therefore destroyed after it: the audit line is written
    // while signals are still held. Swapping the two would let a signal in before the line is
    // recorded.
    const RadioCommandHold hold;
    // A dry run does nothing to the radio, and the log is of what was done to radios.
    const struct Recorded {
        // A reference, so the destructor records the entry as the job left it, not as it was when
        // the recorder was made.
        const AuditEntry& entry;
        bool record;
        // Runs on a normal return and also when an exception leaves the job.
        ~Recorded() {
            if (record) audit_log_record(entry);
        }
    } recorded{job.audit, !args.dry_run};
    // Each step below runs only if the one before it gave DONE, so the first failure is the result
    // that reaches the exit status.
    RadioResult result = claim_radio(job.audit);
    if (result == RadioResult::DONE) {
        if (const std::string_view link = radio_link_title(); !link.empty()) line.note(link);
        result = find_radio(c.radio, job.radio, job.audit);
    }
    if (result == RadioResult::DONE) result = c.on_radio(job);
    // Only a job that got its answer is tested for lost output; after a failure the radio's own
    // result is the one to report. DIFFERENT counts here because verify lists its differences on
    // standard output.
    if (result == RadioResult::DONE || result == RadioResult::DIFFERENT) {
        if (const std::string fault = output_fault(line); !fault.empty()) {
            // Ends the audit entry with the same result the status will show; without it the log
            // would keep the job's own outcome while the command exits with a file error.
            job.audit.end(RadioResult::FILE_FAILED, fault);
            result = RadioResult::FILE_FAILED;
        }
    }
    return exit_status_of(result);
}

// For mistakes in the command line alone, as it adds the usage line and gives status 2. Other
// failures are printed without it.
int usage_error(const CliCommand& c, const std::string& error) {
    std::fprintf(stderr, "quillon: %s: %s\n", c.name, error.c_str());
    print_usage_line(stderr, c);
    return EXIT_USAGE;
}

int help_of(const CliArgs& args) {
    if (args.operands.empty()) return print_program_help();
    const CliCommand* asked = find_cli_command(args.operands[0]);
    // The lookup of "help" is dereferenced unchecked, which holds as long as the table has a row
    // of that name.
    if (asked == nullptr) return usage_error(*find_cli_command("help"), "unknown command '" + args.operands[0] + "'");
    print_help(*asked);
    return printed_text_status();
}

}  // namespace

// Flushes standard output and returns what went wrong, or an empty string. The flush matters: text
// still in the buffer has not met a full disk yet, so asking earlier could miss the fault.
std::string standard_output_fault() {
    // Cleared so that a reason found below comes from this flush and not from some older call.
    errno = 0;
    // ferror also catches a write that failed earlier, when the flush itself now has nothing left
    // to send.
    if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return "";
    // In that earlier case errno is still 0, and the general input/output error stands in for the
    // lost reason.
    return std::string("standard output: ") + std::strerror(errno != 0 ? errno : EIO);
}

// The status of a command that only printed text: 0, or 6 with the reason on standard error. It
// writes to stderr directly because help and version are answered before a LineDisplay exists.
int printed_text_status() {
    const std::string fault = standard_output_fault();
    if (fault.empty()) return EXIT_DONE;
    std::fprintf(stderr, "quillon: %s\n", fault.c_str());
    return EXIT_FILE_ERROR;
}

// The order matters: the built-in values come first, the initial data is laid over them, and the
// order code's rule is applied last, to whichever values are then in place. run_cli_command calls
// this before every job, so that a job starts from the same customisation as the screens.
void start_program_state() {
    reset_program_state();
    load_initial_data();
    remember_tone_systems();
    apply_order_code();
}

// A view of the static table, valid for the whole run.
std::span<const CliCommand> cli_commands() { return COMMANDS; }

// Matches the full name in the same case, so neither "Read" nor "re" finds a command. The pointer
// is into the static table and is not to be freed; it is null for an unknown name, which callers
// must test.
const CliCommand* find_cli_command(std::string_view name) {
    for (const CliCommand& c : COMMANDS)
        if (name == c.name) return &c;
    return nullptr;
}

void print_command_list(std::FILE* out) {
    std::fputs("\nCommands (one job, no screens; quillon help COMMAND for each):\n", out);
    for (const CliCommand& c : COMMANDS) {
        // The limit of 26 is the width of the column in both formats below, and the three must
        // change together. "read -o IMAGE" has 13 characters and is padded to 26 with its summary
        // beside it; "import FILE --channels CSV -o OUT" has 33 and takes a line of its own, with
        // an empty padded column before the summary.
        const std::string head = std::string(c.name) + " " + c.synopsis;
        // A synopsis too long for its column has its summary on the next line, under it.
        if (head.size() > 26)
            std::fprintf(out, "  %s\n  %-26s %s\n", head.c_str(), "", c.summary);
        else
            std::fprintf(out, "  %-26s %s\n", head.c_str(), c.summary);
    }
}

int print_program_help() {
    // Made whole first and written at once: a text longer than the stream's buffer would
    // otherwise meet a full disk in a flush that leaves no reason behind.
    char* text = nullptr;
    size_t size = 0;
    // The stream allocates text itself, and the buffer is this function's to free.
    std::FILE* out = open_memstream(&text, &size);
    if (out == nullptr) return EXIT_INTERNAL;
    std::fputs(USAGE, out);
    std::fputs("\n", out);
    std::fputs(HELP, out);
    print_command_list(out);
    std::fputs("\nExit status of a command: 0 done, 1 differences found (verify, diff), 2 bad\n"
               "command line, 3 refused, 4 no radio, 5 the radio's write or read-back failed,\n"
               "6 a file could not be read or written, 7 the radio port in use by another\n"
               "program, 8 the radio port cannot be opened, 128+N ended by signal N.\n",
               out);
    // Only closing the stream brings text and size up to date, so neither may be read before this.
    std::fclose(out);
    // Sends out whatever was buffered earlier, so that the write below starts with an empty buffer
    // and errno tells of this text alone.
    std::fflush(stdout);
    errno = 0;
    // A short write and a failed flush both count as failure; the flush is needed because fwrite
    // may only have filled the buffer.
    const bool written = std::fwrite(text, 1, size, stdout) == size && std::fflush(stdout) == 0;
    // Saved before free and fprintf, either of which may change errno.
    const int error = errno;
    std::free(text);
    if (written) return EXIT_DONE;
    std::fprintf(stderr, "quillon: standard output: %s\n", std::strerror(error != 0 ? error : EIO));
    return EXIT_FILE_ERROR;
}

// Runs one command and returns the program's exit status; first is the position after the
// command's name, as parse_cli_args takes it. The checks go from the cheapest to those with
// effects: words, operand count, required options, configuration file, and only then the options
// that may open the radio's link. Returns up to that point leave the platform untouched; once the
// display is installed there must be no early return, as the end of the function undoes the setup.
int run_cli_command(const CliCommand& command, int argc, const char* const* argv, int first) {
    CliArgs args;
    std::string error;
    if (!parse_cli_args(argc, argv, first, command.options, args, error)) return usage_error(command, error);
    // Comes before the operand count, so "quillon program --help" works without a FILE. With both
    // given, help wins over version.
    if (args.help || args.screen.version) {
        if (args.help)
            print_help(command);
        else
            std::puts(VERSION_TEXT);
        return printed_text_status();
    }
    const int n = static_cast<int>(args.operands.size());
    if (n < command.min_operands) return usage_error(command, "missing argument");
    // The operand at index max_operands is the first one too many: for "diff A B C" the maximum is
    // 2 and operands[2] is "C".
    if (n > command.max_operands) return usage_error(command, "unexpected argument '" + args.operands[static_cast<size_t>(command.max_operands)] + "'");
    // Answered here so that help works even when the configuration file is bad or the radio's port
    // cannot be opened.
    if (command.run == run_help_job) return help_of(args);
    if ((command.required & CLI_OUTPUT) != 0 && !args.output) return usage_error(command, "-o FILE is needed");
    // An option that was not given compares unequal to "-" and counts 0. "import - --channels - -o
    // OUT" counts 2 and is refused, since the first reader would leave nothing for the second.
    int from_standard_input = args.channels == "-" ? 1 : 0;
    from_standard_input += args.base == "-" ? 1 : 0;
    for (const std::string& operand : args.operands) from_standard_input += operand == "-" ? 1 : 0;
    if (from_standard_input > 1) return usage_error(command, "standard input ('-') can be read only once");
    if ((command.required & CLI_CHANNELS) != 0 && !args.channels) return usage_error(command, "--channels CSV is needed");
    // A bad line of a configuration file is no fault of the command line: it is named alone.
    if (!add_configured_defaults(args.screen, error)) {
        std::fprintf(stderr, "quillon: %s\n", error.c_str());
        return EXIT_USAGE;
    }
    // The radio's link is opened for the rows that need the radio; one that cannot be opened
    // is no fault of the command line, and ends with that result's status.
    LinkFailure failure = LinkFailure::NONE;
    if (!apply_options(args.screen, error, command.radio != RadioNeed::NONE, &failure)) {
        // Only a link that cannot be opened gets the port's status, 8; other faults in the options
        // are usage errors.
        if (failure != LinkFailure::CANNOT_OPEN) return usage_error(command, error);
        std::fprintf(stderr, "quillon: %s: %s\n", command.name, error.c_str());
        return exit_status_of(RadioResult::PORT_UNAVAILABLE);
    }

    // Whether standard error is a terminal is passed on for the display to suit its output to.
    LineDisplay line(stderr, isatty(STDERR_FILENO) != 0);
    line.set_yes(args.yes);
    line.set_quiet(args.quiet);
    // A job has nobody typing: its questions are answered by --yes, set on the display above, or
    // not at all.
    NoKeyboard no_keys;
    Platform& p = platform();
    // The platform gets pointers to locals of this function, so both must be cleared again before
    // it returns.
    p.display = &line;
    p.keyboard = &no_keys;
    // Ctrl-C and the ending signals end a job, but wait while it works on the radio.
    install_stop_signals(nullptr, true);
    // Has no initial value: the try block and each handler must set it.
    int status;
    try {
        start_program_state();
        // The presence of a check is what makes a row a radio job.
        if (command.check != nullptr) {
            status = run_radio_job(command, args, line);
        } else {
            status = command.run(args, line);
            // run_radio_job makes the same test itself, because its audit line has to record the
            // fault; here only the status needs changing. A job that already failed keeps its own
            // status.
            if ((status == EXIT_DONE || status == EXIT_DIFFERENT) && !output_fault(line).empty()) status = EXIT_FILE_ERROR;
        }
    } catch (const StopSignalled& stop) {
        // The progress display is closed first, so that the error does not land in the middle of
        // it.
        line.end_progress();
        line.error(std::string("stopped by ") + signal_name(stop.signal) + " before anything was written to the radio");
        // 128 plus the signal's number: Ctrl-C is signal 2 and gives 130.
        status = exit_status_of_signal(stop.signal);
    } catch (const std::exception& e) {
        // A failure no job turned into a status of its own ends here, so that the cleanup below
        // still runs.
        line.end_progress();
        line.error(e.what());
        status = EXIT_INTERNAL;
    }
    // An ending signal that waited for the radio ends the job with its own status.
    status = status_after_signals(status);
    line.end_progress();
    line.end_job(status);
    // A job may itself find its arguments wrong, which the parser could not know; it then gets the
    // same usage line as usage_error prints.
    if (status == EXIT_USAGE) print_usage_line(stderr, command);
    // From here the setup is undone on every path that reached the job, after the last message has
    // gone out through the display.
    close_radio_link();
    remove_stop_signals();
    // line and no_keys die with this function, and the platform would otherwise be left pointing
    // at them.
    p.display = nullptr;
    p.keyboard = nullptr;
    return status;
}

}  // namespace quillon
