#pragma once
// What the .xls reader program keeps before it reads a byte of the workbook:
// a short list of system calls (reading and writing its descriptors, its
// heap, its end) and the opening, for reading, of its standard input by the
// one name below, the workbook the caller opened for it. Any other call
// (opening another file, truncating, renaming or changing the permissions of
// one, mapping or unprotecting memory, making sockets, starting programs or
// watching others) ends the process at once (SIGSYS): the caller refuses the
// workbook. The filter is a classic seccomp program, kept by the process and
// whatever it starts; the process may gain no privilege afterwards. The name
// lies in read-only memory, which the process can no longer make writable.
//
// Header only: the reader and its test stand-ins take the same filter.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace leitorxls {

// The only name the reader opens, by this very pointer: the workbook handed
// in as its standard input.
inline constexpr char kCaminhoEntrada[] = "/proc/self/fd/0";

namespace isolamento {

#if defined(__x86_64__)
inline constexpr std::uint32_t kArquitetura = AUDIT_ARCH_X86_64;
#elif defined(__aarch64__)
inline constexpr std::uint32_t kArquitetura = AUDIT_ARCH_AARCH64;
#else
#error "the .xls reader's filter knows no system calls of this architecture"
#endif

#if defined(__SANITIZE_ADDRESS__)
#define ORV_LX_SANITIZADO 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ORV_LX_SANITIZADO 1
#endif
#endif

// The system calls the reader makes once it reads the workbook, and no
// other: reading and writing its descriptors, the workbook's one opening
// (checked apart), its heap by brk (the reader's allocator takes no mapped
// memory, see lxSemMapeamentos), and its end. Nothing that names a file
// (truncate, rename, chmod, unlink...), maps or unprotects memory, makes a
// socket or starts a program is there: any such call ends the process.
inline constexpr long kPermitidas[] = {
  __NR_read, __NR_readv, __NR_pread64, __NR_write, __NR_writev, __NR_lseek, __NR_close, __NR_fstat,
#ifdef __NR_newfstatat
  __NR_newfstatat,
#endif
  __NR_brk, __NR_exit, __NR_exit_group, __NR_rt_sigreturn,
#ifdef ORV_LX_SANITIZADO
  // The sanitizers' runtime (the fuzzing build) maps its own memory and
  // reports through signals and threads of its own.
  __NR_mmap, __NR_munmap, __NR_mremap, __NR_mprotect, __NR_madvise, __NR_sched_yield, __NR_getpid, __NR_gettid,
  __NR_futex, __NR_rt_sigaction, __NR_rt_sigprocmask, __NR_sigaltstack, __NR_clock_gettime, __NR_nanosleep,
#endif
};

inline constexpr std::uint32_t kMata = SECCOMP_RET_KILL_PROCESS;
inline constexpr std::uint32_t kDeixa = SECCOMP_RET_ALLOW;
// Asking whether a descriptor is a terminal (the C library may) only hears "no".
inline constexpr std::uint32_t kNaoTerminal = SECCOMP_RET_ERRNO | (ENOTTY & SECCOMP_RET_DATA);

} // namespace isolamento

// Installs the filter; false when the system refused it (the reader must
// then not read).
inline bool FIsolaLeitor()
{
  using namespace isolamento;
  constexpr std::uint32_t kNr = offsetof(seccomp_data, nr);
  constexpr std::uint32_t kArq = offsetof(seccomp_data, arch);
  // Arguments as two 32-bit words, the low one first (little-endian).
  constexpr std::uint32_t kArg1 = offsetof(seccomp_data, args) + 8;
  constexpr std::uint32_t kArg2 = offsetof(seccomp_data, args) + 16;
  const std::uint64_t caminho = reinterpret_cast<std::uintptr_t>(kCaminhoEntrada);
  // Opening for reading only: no creation, truncation, appending or writing.
  constexpr std::uint32_t kModos = O_ACCMODE | O_CREAT | O_TRUNC | O_APPEND | O_TMPFILE | O_PATH;

  constexpr std::size_t kQuantas = sizeof kPermitidas / sizeof kPermitidas[0];
  sock_filter p[6 + 2 * kQuantas + 14];
  std::size_t n = 0;
  p[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArq);
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArquitetura, 1, 0);
  p[n++] = BPF_STMT(BPF_RET | BPF_K, kMata);
  p[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kNr);
  // The x32 numbers of the same calls.
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000u, 0, 1);
  p[n++] = BPF_STMT(BPF_RET | BPF_K, kMata);
  for (long nr : kPermitidas) {
    p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(nr), 0, 1);
    p[n++] = BPF_STMT(BPF_RET | BPF_K, kDeixa);
  }
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(__NR_ioctl), 0, 1);
  p[n++] = BPF_STMT(BPF_RET | BPF_K, kNaoTerminal);
  // openat: only kCaminhoEntrada, for reading; any other call ends the process.
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(__NR_openat), 0, 8);
  p[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArg1);
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(caminho), 0, 6);
  p[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArg1 + 4);
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(caminho >> 32), 0, 4);
  p[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArg2);
  p[n++] = BPF_STMT(BPF_ALU | BPF_AND | BPF_K, kModos);
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 0, 1);
  p[n++] = BPF_STMT(BPF_RET | BPF_K, kDeixa);
  p[n++] = BPF_STMT(BPF_RET | BPF_K, kMata);

  sock_fprog programa = {static_cast<unsigned short>(n), p};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  return ::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &programa) == 0 ||
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programa, 0, 0) == 0;
}

} // namespace leitorxls
