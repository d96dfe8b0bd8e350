#pragma once
// What a liquidation receipt prints, filled by its creator (the liquidation
// window or the reprint window), who owns it and frees it after the print.
// For a batch, by-value or integrated receipt the header carries the
// customer, the branch, the parameters and the payment date, and its four
// amounts are the sums of its documents'.
#include <QDate>
#include <QList>
#include <QString>
#include <memory>

class TConexaoBanco;
class TFiliais;
class TColPreterc;

// The PARAREC columns the receipts read, read afresh for each print.
struct TParametrosRecibo {
  QString ImprimeRecibo;            // IMPRIMERECIBO: "1" always, "2" asks
  int TipoReciboLiquidacao = 0;     // 0 text, 1 graphic, 2 asks
  QString AutenticarDocLiqInd;      // "S": the authentication line
  QString PermiteReimpRecibo;       // "0" none, "1" free, "2" after "Senha Alçada"
  QString DadosAdicionais;          // DADOS_ADICIONAIS_RECIBO_LIQ
  QString ImprimeCpfCnpj;           // IMPRIMECPFCNPJDUPLICATARECIBO
  int FormatoRecibo = 0;            // 0: the receipt fills its page

  bool dadosAdicionais() const { return DadosAdicionais.trimmed().toUpper() == QLatin1String("S"); }
  // The row of PARAREC (defaults without one).
  static TParametrosRecibo FLer(TConexaoBanco* conexao);
};

class TDadosRecibo {
public:
  virtual ~TDadosRecibo();

  std::shared_ptr<TFiliais> Filial;
  QString OrdemLiqReceber, CodLiqValor, CodLiqIntegrada;
  QString CodCliente, NomeCliente;
  QString TipoMov, TipoDocto, CodDocto;
  QDate DtEmissao, DtPagamento, DtVencimento;
  double ValorDocto = 0, ValorPago = 0, JurosMulta = 0, ValorDesconto = 0;
  double ValorCorrigido = 0, ValorAberto = 0;
  TParametrosRecibo Pararec;

  // A partial liquidation: movement "05".
  bool parcial() const { return TipoMov == QLatin1String("05"); }
};

class TDadosReciboLote : public TDadosRecibo {
public:
  ~TDadosReciboLote() override;
  QList<std::shared_ptr<TDadosRecibo>> Documentos;
  // Appends a document and adds its four amounts to the header's.
  void PAdicionaDocumento(std::shared_ptr<TDadosRecibo> documento);
};

class TDadosReciboValor : public TDadosReciboLote {
public:
  ~TDadosReciboValor() override;
  std::unique_ptr<TColPreterc> Cheques;  // none when the liquidation took no cheque
};

class TDadosReciboIntegrada : public TDadosReciboValor {
public:
  ~TDadosReciboIntegrada() override;
};
