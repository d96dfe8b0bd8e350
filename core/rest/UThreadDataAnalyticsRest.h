#pragma once
// Usage analytics: every window, when shown, hands its caption here, and a
// small JSON record (workstation, window, branch, program version) is posted
// from a background thread to the analytics address. Nothing is posted
// unless the analytics address setting is filled (FUrlDataAnalytics); any
// failure is silent and showing a window never waits for the network.
#include <QString>

class TThreadDataAnalyticsRest {
public:
  TThreadDataAnalyticsRest() = delete;

  // Builds the record on the caller's thread and starts its post thread.
  static void enviarRotina(const QString& legenda);
  // The record of a window's caption, from the session; throws when no
  // branch is logged.
  static QString montarJSON(const QString& legenda);
  static QString getRota() { return QStringLiteral("/rotina"); }
  // The fixed "unit" member of every record.
  static constexpr const char* kUnidade = "ContasAPagar";

  // Posts still running (tests and the program's end wait for them).
  static int postsEmAndamento();
  // Waits up to the limit until no post is running; true when none is.
  static bool aguardaPosts(int limiteMs);
  // At program end: no post starts any more, and those running are awaited
  // up to the limit (a post that hangs does not hold the program); true when
  // none is left running.
  static bool encerrar(int limiteMs = kLimiteEncerramentoMs);
  static constexpr int kLimiteEncerramentoMs = 3000;
  // Posts start again after `encerrar` (tests).
  static void reativar();
};

// Makes every window's showing post its caption (TServicosJanelas::setAvisoExibicao).
void PRegistraDataAnalytics();
