#pragma once
// The text receipts ("RECIBO DE PAGAMENTO") of receivable liquidations, one
// per kind: a single document, a batch, a liquidation by value and an
// integrated liquidation. A receipt lives for one print: created with its
// data (which configures the printer under its key and opens the job),
// Imprimir once, then freed; the data stays with its creator.
#include "receivables/receipts/UDadosRecibo.h"
#include <QString>
#include <functional>
#include <memory>

class TPrintFast;
class TVlrExtenso;

class TBaseRecibo {
public:
  explicit TBaseRecibo(TDadosRecibo* dados);
  virtual ~TBaseRecibo();

  virtual QString FDia(const QDate& data) const;
  virtual QString FMes(const QDate& data) const;
  virtual QString FAno(const QDate& data) const;
  // Cuts the head of a long text at the last blank within the page width;
  // the text keeps what follows that blank. Without such a blank the head is
  // empty and the text stays whole.
  virtual QString PQuebraLinha(QString& texto) const;
  // "99.999.999/9999-99" from the characters as they are (not validated).
  virtual QString FFormataCNPJ(const QString& cnpj) const;
  // Writes the whole receipt and ends the job. Nothing is written when the
  // printer could not be opened.
  virtual void Imprimir() = 0;

  TPrintFast* Impressora() const { return m_impressora.get(); }
  bool ImpressoraAberta() const { return m_aberta; }

  // Tests: called with the printer before it is configured, and with the
  // printer once a receipt has been written.
  static void setGanchos(std::function<void(TPrintFast*)> antes, std::function<void(TPrintFast*)> depois);

protected:
  // Page width, then the print configuration under `chave`.
  void PConfigura(int largura, const QString& chave);
  // "Cidade, dd de Mês de aaaa" (no city: the date alone).
  QString FLocalData() const;
  void PLinha(const QString& texto = {}, int coluna = 0);
  void PTexto(const QString& texto, int coluna);
  void PTermina();

  TDadosRecibo* m_dados;
  std::unique_ptr<TVlrExtenso> m_extenso;
  std::unique_ptr<TPrintFast> m_impressora;
  bool m_aberta = false;
};

// How the individual receipt lays the customer and the company's CNPJ: the
// liquidation window's own receipt puts the code and the name in columns and
// prints the CNPJ only when PARAREC asks.
struct TEstiloReciboIndividual {
  bool ClienteEmColunas = false;
  bool CnpjPorParametro = false;
  // The gift copy goes by the installation's registered name, not the branch's.
  bool BrindePelaEmpresaRegistrada = false;
};

class TReciboLiquidacaoIndividual : public TBaseRecibo {
public:
  static constexpr const char* kChave = "FLiqInd";
  explicit TReciboLiquidacaoIndividual(TDadosRecibo* dados);
  void Imprimir() override;
  // The lines of the receipt on a printer already configured and open.
  static void PEscreve(TPrintFast& impressora, const TDadosRecibo& dados, const TEstiloReciboIndividual& estilo);
};

class TReciboLiquidacaoEmLote : public TBaseRecibo {
public:
  static constexpr const char* kChave = "FLiqLote";
  explicit TReciboLiquidacaoEmLote(TDadosReciboLote* dados);
  void Imprimir() override;
};

class TReciboLiquidacaoPorValor : public TBaseRecibo {
public:
  static constexpr const char* kChave = "fLiqValo";
  explicit TReciboLiquidacaoPorValor(TDadosReciboValor* dados);
  void Imprimir() override;
};

class TReciboLiquidacaoIntegrada : public TBaseRecibo {
public:
  static constexpr const char* kChave = "FLiqInt";
  explicit TReciboLiquidacaoIntegrada(TDadosReciboIntegrada* dados);
  void Imprimir() override;
};

// Shared by the text and graphic receipts.
// "dd de Mês de aaaa".
QString FDataExtensoRecibo(const QDate& data);
// The amount in words, upper case, "REAL"/"REAIS".
QString FValorExtensoRecibo(double valor);
// An amount with thousands separator and two decimals, no padding.
QString FValorRecibo(double valor);
