// Starting programs and making temporary folders on Windows.
#include "common/testsupport/run_program.h"

#include <windows.h>

#include <cstring>
#include <random>
#include <stdexcept>
#include <thread>

#include "common/ascii.h"

namespace kittest {

namespace {

std::string last_error_text() { return "error " + std::to_string(GetLastError()); }

// The long name of a folder with its stored letter case, so that names
// built on it compare equal to what the system gives back.
std::filesystem::path final_name(const std::filesystem::path& folder) {
  HANDLE h = CreateFileW(folder.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return folder;
  std::wstring name(MAX_PATH, L'\0');
  DWORD length = GetFinalPathNameByHandleW(h, name.data(), DWORD(name.size()), 0);
  if (length >= name.size()) {
    name.resize(length + 1);
    length = GetFinalPathNameByHandleW(h, name.data(), DWORD(name.size()), 0);
  }
  CloseHandle(h);
  if (length == 0 || length >= name.size()) return folder;
  name.resize(length);
  if (name.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + name.substr(8);
  if (name.rfind(L"\\\\?\\", 0) == 0) return name.substr(4);
  return name;
}

// One argument quoted so that the C run-time's command-line parser gives it
// back unchanged: inside quotes, backslashes double only before a quote.
std::string quote_argument(const std::string& arg) {
  if (!arg.empty() && arg.find_first_of(" \t\n\v\"") == std::string::npos) return arg;
  std::string quoted = "\"";
  std::size_t backslashes = 0;
  for (char c : arg) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    if (c == '"') backslashes = backslashes * 2 + 1;
    quoted.append(backslashes, '\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(backslashes * 2, '\\');
  quoted += '"';
  return quoted;
}

// The environment block of the child: the inherited variables with the
// options' changes, names compared without regard to case as Windows does.
std::string environment_block(const RunOptions& options) {
  struct NoCase {
    bool operator()(const std::string& a, const std::string& b) const {
      return ascii_lowered(a) < ascii_lowered(b);
    }
  };
  std::map<std::string, std::string, NoCase> vars;
  char* inherited = GetEnvironmentStringsA();
  for (const char* e = inherited; *e; e += std::strlen(e) + 1) {
    // Names may begin with '=' (the current folders of drives).
    const char* eq = std::strchr(e + 1, '=');
    if (eq) vars[std::string(e, std::size_t(eq - e))] = eq + 1;
  }
  FreeEnvironmentStringsA(inherited);
  for (const auto& name : options.unset_env) vars.erase(name);
  for (const auto& [name, value] : options.env) vars[name] = value;
  std::string block;
  for (const auto& [name, value] : vars) {
    block += name + "=" + value;
    block += '\0';
  }
  block += '\0';
  return block;
}

// A handle closed when it goes.
struct Handle {
  HANDLE h = INVALID_HANDLE_VALUE;
  Handle() = default;
  explicit Handle(HANDLE handle) : h(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { close(); }
  void close() {
    if (h != INVALID_HANDLE_VALUE && h != nullptr) CloseHandle(h);
    h = INVALID_HANDLE_VALUE;
  }
};

// A pipe whose child end is inherited and whose own end is not.
void make_pipe(Handle& read_end, Handle& write_end, bool child_reads) {
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  if (!CreatePipe(&read_end.h, &write_end.h, &inherit, 0))
    throw std::runtime_error("CreatePipe failed: " + last_error_text());
  SetHandleInformation(child_reads ? write_end.h : read_end.h, HANDLE_FLAG_INHERIT, 0);
}

void read_all(HANDLE from, std::string* sink) {
  char buf[65536];
  DWORD n;
  while (ReadFile(from, buf, sizeof buf, &n, nullptr) && n > 0) sink->append(buf, n);
}

}  // namespace

TempDir::TempDir() {
  const std::filesystem::path base = std::filesystem::temp_directory_path();
  std::random_device seed;
  std::mt19937 random(seed());
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate = base / ("helpkit-" + std::to_string(random() % 1000000000u));
    if (CreateDirectoryW(candidate.c_str(), nullptr)) {
      path_ = final_name(candidate);
      return;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS) break;
  }
  throw std::runtime_error("cannot make a temporary folder: " + last_error_text());
}

RunResult run_program(const std::string& program, const std::vector<std::string>& args,
                      const RunOptions& options) {
  Handle in_read, in_write, out_read, out_write, err_read, err_write, out_file;
  make_pipe(in_read, in_write, true);
  make_pipe(out_read, out_write, false);
  make_pipe(err_read, err_write, false);
  HANDLE child_out = out_write.h;
  if (!options.stdout_path.empty()) {
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    out_file.h = CreateFileA(options.stdout_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (out_file.h == INVALID_HANDLE_VALUE)
      throw std::runtime_error("cannot create " + options.stdout_path + ": " + last_error_text());
    child_out = out_file.h;
  }

  std::string command_line = quote_argument(program);
  for (const std::string& arg : args) command_line += " " + quote_argument(arg);
  std::string environment = environment_block(options);
  const std::string cwd = options.cwd.string();

  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = in_read.h;
  startup.hStdOutput = child_out;
  startup.hStdError = err_write.h;
  PROCESS_INFORMATION process{};
  // Wine on a busy machine now and then fails a start with an internal
  // error that the next attempt does not meet.
  for (int attempt = 1;; ++attempt) {
    if (CreateProcessA(program.c_str(), command_line.data(), nullptr, nullptr, TRUE, 0, environment.data(),
                       cwd.empty() ? nullptr : cwd.c_str(), &startup, &process))
      break;
    if (GetLastError() != ERROR_INTERNAL_ERROR || attempt == 5)
      throw std::runtime_error("cannot start " + program + ": " + last_error_text());
    Sleep(200 * attempt);
  }
  Handle process_handle(process.hProcess);
  Handle thread_handle(process.hThread);
  // Only the child holds its ends now, so the pipes end when it does.
  in_read.close();
  out_write.close();
  err_write.close();
  out_file.close();

  RunResult result;
  std::thread err_reader(read_all, err_read.h, &result.err);
  std::thread input_writer([&] {
    std::size_t written = 0;
    while (written < options.input.size()) {
      DWORD n;
      if (!WriteFile(in_write.h, options.input.data() + written, DWORD(options.input.size() - written), &n,
                     nullptr))
        break;
      written += n;
    }
    in_write.close();
  });
  read_all(out_read.h, &result.out);
  input_writer.join();
  err_reader.join();

  WaitForSingleObject(process_handle.h, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process_handle.h, &status);
  result.status = int(status);
  return result;
}

}  // namespace kittest
