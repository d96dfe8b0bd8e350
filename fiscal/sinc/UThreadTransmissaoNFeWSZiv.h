#pragma once
// The single background thread that publishes the queued fiscal documents:
// every cycle it reads, per kind, up to 250 documents whose emission or
// cancellation is pending or failed, posts each one to the reception service
// and records the outcome (2 published, 3 failed with the error text) in the
// document's synchronisation columns. It works on a connection of its own;
// a module lock keeps two of these threads from running cycles at once.
#include "fiscal/sinc/UClassesDisponibilizaNFe.h"
#include <QVariantMap>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TConexaoBanco;

class TThreadTransmissaoNFeWSZiv {
public:
  // The single instance; a thread that has ended (stopped, or on an error) is
  // replaced by a new one, so the next PIniciar starts working again.
  static TThreadTransmissaoNFeWSZiv* getInstancia();
  // Stops the running thread, waits for it and drops the instance (program end, tests).
  static void PEncerrar();
  // The pause between cycles (600 000 ms unless changed).
  static void setIntervaloMs(int ms);

  // Sets the kind filter; the first call also takes the connection, keeps
  // the company and movement date (dd/mm/yyyy) and starts the thread.
  void PIniciar(const QString& codEmpresa, const QString& dataMovimento, TTipoNFe tipo);

  // Cycles finished so far; waits until n were, false when the limit passed first.
  int ciclos() const { return m_ciclos.load(); }
  bool aguardaCiclos(int n, int limiteMs);
  bool terminado() const { return m_terminado.load(); }
  // The error that ended the thread, empty otherwise.
  QString erroFinal() const;

  ~TThreadTransmissaoNFeWSZiv();

private:
  TThreadTransmissaoNFeWSZiv() = default;
  using TLinhas = std::vector<QVariantMap>;

  void Execute();
  bool FBuscarPendentes();
  TLinhas PBuscar(TTipoNFe tipo);
  void PSincronizarPendentes();
  void PVerificarRequisitos(TTipoNFe tipo);
  void PProcessar(TTipoNFe tipo, const TLinhas& linhas);
  void PSincronizar(TTipoNFe tipo, const QVariantMap& linha, TTipoSincNFe tipoSinc);
  void PEnviarNota(const TLoginSinc& login, const TDadosNFe& dados);
  void PConfirmarSincronizacao(const TDadosNFe& dados, int situacao, const QString& erro);
  bool incluiTipo(TTipoNFe tipo) const;

  std::unique_ptr<TConexaoBanco> m_conexao;
  QString m_codEmpresa, m_dataMovimento, m_filialLogada;
  QString m_log, m_url;
  bool m_publicar = false;
  std::atomic<int> m_tipo{tpNulo};
  TLinhas m_nfe, m_nfse, m_nfce;

  std::thread m_thread;
  std::atomic<bool> m_parar{false};
  std::atomic<bool> m_terminado{false};
  std::atomic<int> m_ciclos{0};
  mutable std::mutex m_trava;
  std::condition_variable m_sinal;
  QString m_erroFinal;
};

// The same single instance as TThreadTransmissaoNFeWSZiv::getInstancia.
TThreadTransmissaoNFeWSZiv* FThreadTransmissaoNFeWSZiv();
