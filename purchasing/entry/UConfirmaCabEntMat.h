#pragma once
// The save of a confirmed entry header, without widgets, in one transaction
// on one attachment: the header row (inserted first in an inclusion, locked
// in an alteration), the utility-bill complement, the expense shares, the
// audit and integration rows, the items' PIS/COFINS, the payables through the
// payables generator, the cash movement of a cash entry and the FOB freight
// payable. Every question is answered by the caller before it starts
// (FPerguntaCaixa, FPerguntaFrete); any failure rolls everything back.
#include "core/base/UExcecao.h"
#include "purchasing/entry/UCamposCabecalhoEntMat.h"
#include "purchasing/entry/UParcelasEntMat.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TConexaoBanco;
class TCompDadosNF;
class TConsulta;
class TPrecoCusto;

namespace entmat {

// A refusal of the save that stands on its own (a concurrent workstation
// got there first): shown as it is, without the save failure's preamble.
class ERecusaGravacaoCab : public EErro {
public:
  using EErro::EErro;
};

// The cost of the linked NF-e products could not be computed: the save is
// refused with the calculator's cause, shown as information.
class ECustoGravacaoCab : public ERecusaGravacaoCab {
public:
  using ERecusaGravacaoCab::ERecusaGravacaoCab;
};

// What the header confirmation saves, read from the window once every check
// passed and every question was answered.
struct TDadosConfirmacaoCab {
  QString filial, usuario, sistema;
  // The movement date chosen at login with the current time.
  QDateTime dataHora;
  QString opcao; // "I" or "A"
  // The header fields by control name (dates "dd/mm/yyyy", numbers in the C locale).
  TValoresCabEntMat valores;
  bool descontoAbateIcms = false, naoDiminuirDescTotalNF = false, naoAproveitaIcmsSt = false;
  int tomadorServicoCTe = -1;
  // The entry window's cost calculator (none: the save makes one when due).
  TPrecoCusto* precoCusto = nullptr;
  int tipoDoCTe = 0;
  double reducaoBaseIcms = 0, valorCreditoIcms = 0;
  double vlrPis = 0, vlrCofins = 0;
  QString tipoDoctoNota = QStringLiteral("NF");
  // As loaded when the entry was displayed (alteration).
  QString prazoCarregado, centroCustoCarregado;
  double totalCarregado = 0;
  TParcelasEntMat parcelas, parcelasAnterior;
  std::shared_ptr<TCompDadosNF> complemento;
  // The expense shares given by the split dialog (none: the stored ones stay).
  std::optional<std::vector<TRateioEntMat>> rateio;
  // Answers given before the save.
  bool gerarCaixa = true;
  bool gerarFrete = true;
  // Recomputes the items' PIS/COFINS in the save's transaction.
  std::function<void(TConexaoBanco*)> recalculaPisCofinsItens;
  // A complete purchase-order import: the payables are generated on the
  // order's total before its share, "NF" for 100 - percentualAV per cent and
  // "AV" for percentualAV per cent, with the instalments of an order without
  // term as the order gives them (`parcelas`, before the share); no cash
  // movement and no freight payable are written.
  struct TPagarOc {
    double totalBruto = 0;
    double percentualAV = 0;
    TParcelasEntMat parcelas;
  };
  std::optional<TPagarOc> pagarOc;
  // The NF-e access keys a freight document (CT-e) entry carries.
  QStringList chavesNFeVinculadas;
};

struct TResultadoConfirmacaoCab {
  QString numOrd;
  bool notaComItens = false;
  QString numOrdCaixa; // the cash movement written, when one was
  // Why the cash movement was left out (the branch has no cash balance):
  // shown as a warning once the entry is saved.
  QString avisoCaixa;
};

// Steps the header save shares with the deletion of an entry, each in the
// caller's transaction:
// every payable of the NUMORD with its movements, after their audit and
// integration rows (the callers refused any payable that is not open);
void PExcluiPagarNumOrd(TConexaoBanco* conexao, const QString& filial, const QString& numOrd, bool usarLog);
// the reversal of the entry's cash movements (branch, origin document and the
// history naming its supplier), locked first;
void PEstornaCaixaEntMat(TConexaoBanco* conexao, const QString& filial, const QString& numDocOrig,
                         const QString& historico);
// the header's audit row (with `usarLog`) and integration row (action letter).
void PGravaRastrosCabEntMat(TConexaoBanco* conexao, const QString& filial, const QString& fornec,
                            const QString& numero9, const QString& acao, bool usarLog);

class TConfirmaCabEntMat {
public:
  TConfirmaCabEntMat(TConexaoBanco* conexao, const TDadosConfirmacaoCab& dados);

  // The cash movement applies and its operation asks first (IntCxa "3").
  bool FPerguntaCaixa();
  // The supplier's name when an inclusion's FOB freight payable is to be
  // asked for ("Você deseja gerar contas a pagar com o valor do frete ..."),
  // empty when there is nothing to ask.
  QString FPerguntaFrete();
  // The expense split is needed (no cash account, InfContaCxa "S", a total).
  bool FPedeRateio(bool importouOcCompleta);

  // The whole save; raises with the cause, the database as before.
  TResultadoConfirmacaoCab Gravar();

  // The origin document of the entry's cash movement: the number padded to 12.
  QString FNumDocOrigCaixa() const;
  // "NFS " + number + " " + supplier name, cut to 60.
  QString FHistoricoCaixa() const;

private:
  struct TOperacao {
    bool existe = false;
    QString geraPagar, geraLivros, geraLivroIpi, atualEst, intCxa, infContaCxa, infObsLivroFiscal;
  };
  struct TTransportadora {
    QString fornecedor, nome; // the carrier's supplier and that supplier's name
  };

  QString texto(const char* campo) const;
  double numero(const char* campo) const;
  QDateTime data(const char* campo) const;
  QString numero9() const;
  // The entry's key (branch, supplier, number) in the parameters E, F and N.
  void chaveNota(TConsulta& q) const;
  QString parametro(const char* sql) const;
  TOperacao operacao() const;
  bool FCaixaAplica(const TOperacao& op) const;
  TTransportadora transportadora() const;

  void PExcluiPrevisaoOc(const TOperacao& op);
  QString PGravaCabecalho();
  void PGravaCamposNfEntrC(bool inclusao, const QString& numOrd);
  void PGravaRateio();
  void PGravaRastrosCabecalho();
  void PDadosPagar(const TOperacao& op, const QString& numOrd);
  void PTravaPagar(const QString& numOrd);
  void PDelPagar(const QString& numOrd);
  void PGeraDocumentosPagar(const QString& numOrd);
  void PGeraDocumentosPagar(const QString& numOrd, const QString& tipoDocto, double valorTotal,
                            const TParcelasEntMat& parcelas);
  void PDadosPagarOc(const QString& numOrd);
  QString PGeraCaixa(const TOperacao& op, QString& aviso);
  void PGeraPagarFob(const QString& numOrd);

  TConexaoBanco* m_cn;
  const TDadosConfirmacaoCab& m_d;
  bool m_usarLog = false;
};

} // namespace entmat
