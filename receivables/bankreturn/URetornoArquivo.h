#pragma once
// A return run as the return window starts it, without the window: the
// checks before it, the lock of the bank's collection parameters of the
// branch, the file read and handed to its bank's reader, the commit, the
// end-of-run report and the file marked and moved so it is never read again.
// One run, one transaction: a refusal or an error leaves nothing written and
// the file where it was, unmarked. A run that had to leave titles unposted
// because another workstation changed or held them is committed, and the
// file stays unmarked so that running it again posts them (what was posted
// is then left alone).
#include "receivables/bankreturn/ULeitoresRetorno.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TConexaoBanco;

// The banks whose returns the window offers.
const QStringList& FBancosRetorno();

struct TPedidoRetorno {
  QString CodBanco;        // as typed ("1" is bank 0001)
  QString Arquivo;         // the file chosen
  QString CodEmpresa;      // the session's branch when empty
  QDate DataMovimento;     // the session's movement date when invalid
  QString Usuario;         // the session's user when empty
};

class TRetornoArquivoBO {
public:
  explicit TRetornoArquivoBO(TConexaoBanco* conexao);
  ~TRetornoArquivoBO();

  // A message box of the run (warnings, the final notice, errors).
  std::function<void(const QString&)> aviso;
  // The line being read and the file's line count.
  std::function<void(int atual, int total)> progresso;
  // A file refused by its header or account as not of the bank chosen.
  std::function<void()> bancoRecusado;
  // The file's account is not among the branch's bank accounts (an
  // information box; aviso when not set).
  std::function<void(const QString&)> contaNaoLocalizada;
  // The end-of-run report, after the commit; nothing printed by default.
  std::function<void(TProcessaRetornoBO&)> relatorio;
  // The pause before a title whose rows another workstation held runs again
  // (the run's default when not set).
  std::function<void()> esperaEntreTentativas;

  // The checks before a run; false after the message.
  bool FValidaProcessamento(const TPedidoRetorno& pedido);
  // The whole run; true when it was committed (even when the file could not
  // be marked or moved afterwards, or was left unmarked for titles not
  // posted: that is reported and the run stands).
  bool FExecuta(const TPedidoRetorno& pedido);
  // The run of the bank service tab: the titles of the period come from the
  // bank's service ("0097" its own, "*" every other integrated bank).
  bool FExecutaServico(const TPedidoRetorno& pedido, const TFiltroServicoRetorno& filtro);

  // The run's tables and counters, for the report.
  TProcessaRetornoBO& Processamento() { return *m_bo; }

  // Puts the processed mark in front of the file and moves it to `pasta`
  // (when not blank) as its name's last 12 characters + "Processado", never
  // replacing a file there. False, with the reason in `erro`, when the file
  // could not be marked or moved.
  static bool PMarcaArquivoProcessado(const QString& arquivo, const QString& pasta, QString* erro = nullptr,
                                      QString* destino = nullptr);

  static QString FMsgOutraEstacao();
  // The notice of a run that left `titulos` titles unposted.
  static QString FMsgArquivoNaoMarcado(int titulos);

private:
  bool processaRetorno(const TPedidoRetorno& pedido, int modelo);
  // The run's transaction around `leitura`; `pasta` gets the processed files' folder.
  bool corrida(TPedidoRetorno& pedido, const std::function<bool(TPedidoRetorno&)>& leitura, QString* pasta);
  void trava(const TPedidoRetorno& pedido);
  QString caminhoRetorno(const TPedidoRetorno& pedido);
  void avisa(const QString& m) const;

  TConexaoBanco* m_conexao;
  std::unique_ptr<TProcessaRetornoBO> m_bo;
};
