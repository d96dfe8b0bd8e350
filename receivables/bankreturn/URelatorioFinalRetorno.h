#pragma once
// "RELATORIO FINAL DO ARQUIVO": the text report printed after a return run
// has committed, from the run's tables (TProcessaRetornoBO::Tabelas()), on a
// page 159 columns wide: the page header, three notice lines and one section
// per table that has rows, in a fixed order. `PImprimePelaJanela` is the run
// as the return window prints it: the destination (TTelaImp), the window's
// printer settings, then the report; the user may interrupt the printing
// between rows (`Interrompido`), which ends the report with
// "**** RELATORIO INTERROMPIDO PELO USUARIO ****".
#include <QPair>
#include <QString>
#include <functional>
#include <initializer_list>

class QWidget;
class TPrintFast;
class TProcessaRetornoBO;
struct TTabelasRetorno;
struct TLinhaOcorrenciaRetorno;

// The texts of the page header.
struct TCabecalhoRelatorioRetorno {
  QString CodBanco, NomeBanco, DataArquivo;
  QString NomeEmpresa;   // the logged branch's company name
  QString TituloJanela;  // the main window's caption
  QString Usuario;
};

class TRelatorioFinalRetorno {
public:
  // The run's tables, its confirmation count and its section of shared numbers.
  TRelatorioFinalRetorno(TProcessaRetornoBO& bo, TPrintFast& relatorio);
  // Tables on their own (the section of shared numbers, which reads the
  // database, is then left out).
  TRelatorioFinalRetorno(const TTabelasRetorno& tabelas, int qtdConfirmados, TPrintFast& relatorio);
  ~TRelatorioFinalRetorno();
  TRelatorioFinalRetorno(const TRelatorioFinalRetorno&) = delete;
  TRelatorioFinalRetorno& operator=(const TRelatorioFinalRetorno&) = delete;

  static constexpr int kLargura = 159;

  // The title of an occurrence type of GravaOcorrencias ("1".."9"); empty for others.
  static QString FTituloSecao(int tipo);
  // False when the run left nothing to report (every table empty, no confirmation).
  static bool FTemConteudo(const TTabelasRetorno& tabelas, int qtdConfirmados);

  // Polled before each row; true stops the report.
  std::function<bool()> Interrompido;
  // A run of a bank service: the not-processed section says so.
  bool ExecucaoApi = false;

  // The report of a committed run as the return window `janela` prints it:
  // nothing when the run left nothing to list; else the destination dialog
  // (Cancel shows the window again and prints nothing, "V" the preview, any
  // other choice the printer), the printer settings of the window's key
  // `chave` (RELATORP, else RLPADRAO), the header and the report under the
  // hourglass. True when it was printed to the end.
  static bool PImprimePelaJanela(TProcessaRetornoBO& bo, QWidget* janela, const QString& chave,
                                 const TCabecalhoRelatorioRetorno& cabecalho, bool execucaoApi);
  // For the tests: `prepara` sees the engine before it is configured,
  // `impresso` after the report ended.
  static void setGanchos(std::function<void(TPrintFast*)> prepara, std::function<void(TPrintFast*)> impresso);

  // The page header and the width.
  void PConfiguraCabecalho(const TCabecalhoRelatorioRetorno& cabecalho);
  // Begins the document, prints the notice lines and the sections and ends it.
  // False when there was nothing to print or the user interrupted it.
  bool PImprimeRelatorioFinal();
  // The same on a document the printer configuration already began.
  bool PImprimeDocumentoAberto();
  // The sections only (the document already begun); false when interrupted
  // (the document is then ended).
  bool PImprimeSecoes();

  bool PImprimeOcorrencias();
  bool PImprimeSemRateio();
  bool PImprimeTransferidos();

private:
  bool PImprimeTransferidosTipo(int tipo);
  bool interrompeu(int colunaLinhaVazia = 0);
  void texto(const QString& t, int coluna, bool fimLinha = false);
  void linha(const QString& t = {});
  void regua(QChar c);
  void abreSecao(const QString& titulo, bool comTraco = true);
  void colunasTitulo(const QString& empresa, const QString& documento, const QString& nossoNumero,
                     const QString& nome);
  struct TTotais {
    double pago = 0, liquido = 0, desconto = 0, acrescimos = 0;
  };
  void linhaTitulo(const TLinhaOcorrenciaRetorno& r, bool aparado, TTotais& tot);
  void totais(int coluna, std::initializer_list<QPair<int, double>> valores);
  bool secaoLiquidacao(const QString& titulo, bool comTracoAntes, bool liquidados);
  bool secaoRejeicao(const QString& titulo, bool email);
  bool secaoCartorio(const QString& titulo, bool protestos);
  bool secaoTransferencia(const QString& titulo, bool efetivadas);

  TProcessaRetornoBO* m_bo = nullptr;
  const TTabelasRetorno& m_tab;
  int m_qtdConfirmados = 0;
  TPrintFast& m_rel;
  bool m_novaPagina = false;
  std::function<void(TPrintFast*, int&)> m_eventoAnterior;
};
