#pragma once
// What the .xls reader program gives up before it reads a byte of the
// workbook: the right to open any file (but its standard input, the workbook
// the caller opened for it, by the one name below) and to make sockets, to
// start programs or to watch others. A system call outside that ends the
// process at once (SIGSYS): the caller refuses the workbook. The filter is a
// classic seccomp program, kept by the process and whatever it starts; the
// process may gain no privilege afterwards.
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

#ifndef __NR_openat2
#define __NR_openat2 437
#endif
#ifndef __NR_io_uring_setup
#define __NR_io_uring_setup 425
#define __NR_io_uring_enter 426
#define __NR_io_uring_register 427
#endif

// System calls that open, make or reach something outside the process.
inline constexpr long kProibidas[] = {
#ifdef __NR_open
  __NR_open,
#endif
#ifdef __NR_creat
  __NR_creat,
#endif
  __NR_openat2, __NR_open_by_handle_at, __NR_name_to_handle_at,
  __NR_socket, __NR_socketpair, __NR_connect, __NR_bind, __NR_listen, __NR_accept, __NR_accept4,
  __NR_execve, __NR_execveat, __NR_ptrace, __NR_process_vm_readv, __NR_process_vm_writev,
  __NR_io_uring_setup, __NR_io_uring_enter, __NR_io_uring_register,
#ifdef __NR_fanotify_init
  __NR_fanotify_init,
#endif
};

inline constexpr std::uint32_t kMata = SECCOMP_RET_KILL_PROCESS;
inline constexpr std::uint32_t kDeixa = SECCOMP_RET_ALLOW;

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

  constexpr std::size_t kQuantas = sizeof kProibidas / sizeof kProibidas[0];
  sock_filter p[6 + 2 * kQuantas + 10];
  std::size_t n = 0;
  p[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArq);
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, kArquitetura, 1, 0);
  p[n++] = BPF_STMT(BPF_RET | BPF_K, kMata);
  p[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kNr);
  // The x32 numbers of the same calls.
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JGE | BPF_K, 0x40000000u, 0, 1);
  p[n++] = BPF_STMT(BPF_RET | BPF_K, kMata);
  for (long nr : kProibidas) {
    p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(nr), 0, 1);
    p[n++] = BPF_STMT(BPF_RET | BPF_K, kMata);
  }
  // openat: only kCaminhoEntrada, for reading.
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(__NR_openat), 0, 8);
  p[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArg1);
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(caminho), 0, 5);
  p[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArg1 + 4);
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, std::uint32_t(caminho >> 32), 0, 3);
  p[n++] = BPF_STMT(BPF_LD | BPF_W | BPF_ABS, kArg2);
  p[n++] = BPF_STMT(BPF_ALU | BPF_AND | BPF_K, kModos);
  p[n++] = BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, 0, 1, 0);
  p[n++] = BPF_STMT(BPF_RET | BPF_K, kMata);
  p[n++] = BPF_STMT(BPF_RET | BPF_K, kDeixa);

  sock_fprog programa = {static_cast<unsigned short>(n), p};
  if (::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0) return false;
  return ::syscall(__NR_seccomp, SECCOMP_SET_MODE_FILTER, 0, &programa) == 0 ||
         ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &programa, 0, 0) == 0;
}

} // namespace leitorxls
