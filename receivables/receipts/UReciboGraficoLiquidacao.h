#pragma once
// The 80 mm graphic receipts of receivable liquidations (individual, batch,
// by value, integrated): each laid out as texts and frames on one page 75 mm
// wide whose height grows with the content, then painted on the preview, the
// printer or a PDF file after the print-destination dialog ("Você Deseja?").
// A module prints one receipt; the reprint sets SegundaVia first.
#include "payables/liquidation/UReciboLiqLote.h"
#include "receivables/receipts/UDadosRecibo.h"
#include <QList>
#include <QString>
#include <functional>

class TColCheques;

// What the individual receipt shows (the text arguments as the caller built them).
struct TDadosReciboGraficoIndividual {
  QString CodEmpresa, CodCliente, NomeCliente, CodDocto;
  QString DtPagamento, DtVencimento, DtEmissao;  // dd/mm/yyyy
  double VlrDocto = 0, VlrJurosMulta = 0, VlrDesconto = 0, VlrPago = 0;
  QString VlrExtenso, Usuario, DataExtenso, FormaPagto;
  bool Parcial = false;
};

// The receipt laid out: its page, 75 mm wide.
struct TReciboGraficoMontado {
  QString Modelo;  // "frxRelLiqInd", "frxRelLiqLote", "frxRelLiqValor", "frxRelLiqIntegrada"
  TPaginaReciboLiqLote Pagina;
  double Altura = 0;  // mm
  // Each text as the layout was given it, top to bottom (a text that wraps
  // over several lines of the page is one text here).
  QStringList Textos;
  QStringList textos() const { return Textos; }
};

class TDMRelReciboGrafLiq {
public:
  static constexpr double kLargura = 75, kMargem = 6;

  explicit TDMRelReciboGrafLiq(TConexaoBanco* conexao);

  bool SegundaVia = false;

  void PImprimeReciboIndividual(const TDadosReciboGraficoIndividual& dados);
  void PImprimeReciboLote(const QString& codEmpresa, const QString& codCliente, const QString& nomeCliente,
                          const QList<std::shared_ptr<TDadosRecibo>>& documentos, double totalPago,
                          const QString& usuario, const QString& dataExtenso, const QString& dtPagamento,
                          const QString& vlrExtenso);
  void PImprimeReciboValor(const QString& codLiqValor, const QString& codEmpresa, const QString& codCliente,
                           const QString& nomeCliente, const TColCheques* cheques,
                           const QList<std::shared_ptr<TDadosRecibo>>& documentos, double totalPago,
                           const QString& usuario, const QString& dataExtenso, const QString& dtPagamento,
                           const QString& vlrExtenso);
  void PImprimeReciboIntegrada(const QString& codEmpresa, const QString& codCliente, const QString& nomeCliente,
                               const TColCheques* cheques,
                               const QList<std::shared_ptr<TDadosRecibo>>& documentos, double totalPago,
                               const QString& usuario, const QString& dataExtenso, const QString& dtPagamento,
                               const QString& vlrExtenso);

  // The last receipt laid out.
  const TReciboGraficoMontado& Montado() const { return m_montado; }

  // "-" and "." removed.
  static QString FRetiraPontuacao(const QString& texto);
  // Paints a receipt on a printer or PDF writer (a page of its own size).
  static bool FPinta(const TReciboGraficoMontado& recibo, QPagedPaintDevice* dispositivo);
  static bool FGravaPdf(const TReciboGraficoMontado& recibo, const QString& caminho);

  // Tests: told of every receipt sent to a destination ("I" printer, "V" preview).
  static void setObservador(std::function<void(const TReciboGraficoMontado&, const QString& destino)> observador);

private:
  void PMontaEImprime(int tipo, const QString& codEmpresa, const QString& titulo, const QString& declaracaoCliente,
                      const QString& totalPago, const QString& extenso, const QString& dtPagamento,
                      const QString& dataExtenso, const QString& usuario,
                      const QList<std::shared_ptr<TDadosRecibo>>& documentos,
                      const TColCheques* cheques);
  void PImprime();

  TConexaoBanco* m_conexao;
  TReciboGraficoMontado m_montado;
};
