/*
 * Runs the command on Windows. Launch quotes the arguments into one command line, puts its changes
 * into a copy of this process's environment and starts the command with inheritable files as its
 * standard handles. Stop, Continue, Ended and Kill work on the process handle it returns; Wait
 * closes that handle, so it must come last. Interrupts travel through a console shared with the
 * commands, and stopping and resuming go through functions looked up in ntdll.
 */
#include <windows.h>

#include <psapi.h>

#include <algorithm>

#include "platform/files.h"
#include "platform/wide_text_win.h"
#include "tests/support/velkoria_check_fixture.h"

namespace velkoria::test_support {
namespace {

using platform::WideText;

// The command line that CommandLineToArgvW, and so the command, splits
// back into `args`.
std::wstring CommandLine(const std::vector<std::string>& args) {
    std::wstring line;
    for (const std::string& arg : args) {
        const std::wstring wide = WideText(arg);
        if (!line.empty()) {
            line += L' ';
        }
        // Every argument is quoted, so an empty one or one with spaces remains a single argument.
        line += L'"';
        size_t backslashes = 0;
        for (const wchar_t c : wide) {
            if (c == L'\\') {
                // Backslashes are held back until the next character shows whether they stand
                // before a quote, where alone they act as escapes. In a\b the one is kept as it
                // is; in a\"b it becomes 1 * 2 + 1 = 3, two for itself and one for the quote.
                ++backslashes;
                continue;
            }
            // Backslashes before a quote are doubled, and the quote escaped.
            line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, L'\\');
        line += L'"';
    }
    return line;
}

// The '=' must stand right after the name, so TMP does not match TMPDIR=x. TRUE makes the
// comparison ignore case, as Windows does for variable names.
bool SameName(std::wstring_view entry, std::wstring_view name) {
    return entry.size() > name.size() && entry[name.size()] == L'=' &&
           ::CompareStringOrdinal(entry.data(), static_cast<int>(name.size()), name.data(),
                                  static_cast<int>(name.size()), TRUE) == CSTR_EQUAL;
}

// This process's environment with `changes` (NAME=value) put in.
std::wstring EnvironmentBlock(const std::vector<std::string>& changes) {
    std::vector<std::wstring> entries;
    wchar_t* own = ::GetEnvironmentStringsW();
    // The block is a run of zero-ended strings, and an empty one marks its end.
    for (const wchar_t* entry = own; *entry != L'\0'; entry += wcslen(entry) + 1) {
        entries.emplace_back(entry);
    }
    ::FreeEnvironmentStringsW(own);
    for (const std::string& change : changes) {
        const std::wstring wide = WideText(change);
        const std::wstring name = wide.substr(0, wide.find(L'='));
        // Removing the old entry first leaves one entry for a name, and of two changes to the same
        // name the later wins. A test's own TMP thus replaces the one Launch sets.
        std::erase_if(entries, [&](const std::wstring& entry) { return SameName(entry, name); });
        entries.push_back(wide);
    }
    std::wstring block;
    for (const std::wstring& entry : entries) {
        block += entry;
        block += L'\0';
    }
    // This second zero is the empty string that ends the block.
    block += L'\0';
    return block;
}

HANDLE InheritableFile(const std::string& path, DWORD access, DWORD how) {
    // TRUE makes the handle inheritable; without it the command could not use the file as a
    // standard handle.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    return ::CreateFileW(WideText(path).c_str(), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, &inherited, how,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
}

// TRUE reports the event as handled, so the default handler, which would end this process, is not
// reached.
BOOL WINAPI IgnoreInterrupts(DWORD) { return TRUE; }

// A console of this process's own, which the commands share, so that Ctrl+C
// can be sent to them; this process lets it pass. (The one a test may have
// been given, as under Wine, need not take Ctrl+C.) Its own output stays
// where it went.
void ShareAConsole() {
    // The static initializer runs once per process; later calls only check its result again.
    static const bool shared = [] {
        // Changing consoles can replace the standard handles, so they are saved first and put back
        // afterwards.
        const HANDLE out = ::GetStdHandle(STD_OUTPUT_HANDLE);
        const HANDLE err = ::GetStdHandle(STD_ERROR_HANDLE);
        const HANDLE in = ::GetStdHandle(STD_INPUT_HANDLE);
        ::FreeConsole();
        const bool made = ::AllocConsole() != 0;
        ::SetStdHandle(STD_OUTPUT_HANDLE, out);
        ::SetStdHandle(STD_ERROR_HANDLE, err);
        ::SetStdHandle(STD_INPUT_HANDLE, in);
        return made && ::SetConsoleCtrlHandler(IgnoreInterrupts, TRUE) != 0;
    }();
    EXPECT_TRUE(shared);
}

using ProcessCall = LONG(NTAPI*)(HANDLE);

// ntdll's suspension of a whole process, which Windows and Wine both have.
ProcessCall NtdllCall(const char* name) {
    // An unknown name gives null, which the callers check before they call.
    return reinterpret_cast<ProcessCall>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), name)));
}

}  // namespace

// The system's value is unsigned and too large for an int; Wait casts the exit status the same
// way, so the two compare equal.
const int VelkoriaCheck::kInterrupted = static_cast<int>(STATUS_CONTROL_C_EXIT);
// The status the test ends a command with.
const int VelkoriaCheck::kKilled = 9;

void VelkoriaCheck::TearDown() {}

ChildProcess VelkoriaCheck::Launch(std::vector<std::string> args, const ChildSetup& setup) {
    EXPECT_TRUE(!setup.fileSizeLimit && setup.ignoredSignals.empty() &&
                setup.readOnlyFolders.empty() && !setup.smallDisk)
        << "a setup of Linux's own";
    ShareAConsole();
    args.insert(args.begin(), VELKORIA_CHECK);
    // Not const, because CreateProcessW may write into the command line it is given.
    std::wstring line = CommandLine(args);
    const std::string temporary = setup.temporaryFolder.value_or(temp);
    std::vector<std::string> changes = {"TMP=" + temporary, "TEMP=" + temporary};
    // The test's changes come after TMP and TEMP, so they win where the names are the same.
    changes.insert(changes.end(), setup.environment.begin(), setup.environment.end());
    std::wstring environment = EnvironmentBlock(changes);

    const HANDLE out =
        InheritableFile(setup.standardOutput.value_or(work / "out"), GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = InheritableFile(work / "err", GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE in = InheritableFile("NUL", GENERIC_READ, OPEN_EXISTING);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Without this flag the three handles below would be ignored.
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION started{};
    // The flag tells the system that the environment block is wide text.
    const DWORD flags =
        CREATE_UNICODE_ENVIRONMENT | (setup.groupOfItsOwn ? CREATE_NEW_PROCESS_GROUP : 0);
    const bool ran = ::CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, flags,
                                      environment.data(), nullptr, &startup, &started) != 0;
    EXPECT_TRUE(ran) << "cannot start " << VELKORIA_CHECK << ": " << ::GetLastError();
    // The command has inherited handles of its own. Closing these keeps a later command from
    // inheriting them as well.
    for (const HANDLE handle : {out, err, in}) {
        ::CloseHandle(handle);
    }
    if (!ran) {
        // Wait accepts this null and returns a Result with its default status of -1.
        return nullptr;
    }
    ::CloseHandle(started.hThread);
    return started.hProcess;
}

VelkoriaCheck::Result VelkoriaCheck::Wait(ChildProcess child, std::chrono::seconds patience) {
    Result result;
    if (child == nullptr) {
        return result;
    }
    // The call takes milliseconds: the default patience of three minutes gives 180 * 1000 =
    // 180000.
    if (::WaitForSingleObject(child, static_cast<DWORD>(patience.count() * 1000)) !=
        WAIT_OBJECT_0) {
        ::TerminateProcess(child, static_cast<UINT>(kKilled));
        ::WaitForSingleObject(child, INFINITE);
        ADD_FAILURE() << "the command did not end within " << patience.count() << " s";
    }
    DWORD status = 0;
    ::GetExitCodeProcess(child, &status);
    result.status = static_cast<int>(status);
    PROCESS_MEMORY_COUNTERS memory{};
    // The open handle keeps the ended process's figures readable, so this must come before
    // CloseHandle. The size is in bytes, hence the division by 1024.
    if (::GetProcessMemoryInfo(child, &memory, sizeof memory)) {
        result.peakKilobytes = static_cast<long>(memory.PeakWorkingSetSize / 1024);
    }
    ::CloseHandle(child);
    result.out = platform::PathExists(work / "out") ? ReadBytes(work / "out") : "";
    result.err = ReadBytes(work / "err");
    return result;
}

// Ctrl+C reaches every process of the console but those that ignore it:
// this one, and a command started in a group of its own.
void VelkoriaCheck::Interrupt(ChildProcess) {
    // Group 0 stands for all processes that share the console, which is why the child is not
    // named.
    EXPECT_TRUE(::GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0)) << ::GetLastError();
}

void VelkoriaCheck::Kill(ChildProcess child) {
    ::TerminateProcess(child, static_cast<UINT>(kKilled));
}

bool VelkoriaCheck::Ended(ChildProcess child) {
    // A timeout of 0 only asks and returns at once; the handle stays open for Wait.
    return ::WaitForSingleObject(child, 0) == WAIT_OBJECT_0;
}

bool VelkoriaCheck::Stop(ChildProcess child) {
    const ProcessCall suspend = NtdllCall("NtSuspendProcess");
    // The call returns an NTSTATUS, in which negative values are errors.
    return suspend != nullptr && suspend(child) >= 0;
}

void VelkoriaCheck::Continue(ChildProcess child) {
    if (const ProcessCall resume = NtdllCall("NtResumeProcess")) {
        resume(child);
    }
}

}  // namespace velkoria::test_support
