/*
 * Turns one payment request into rows of DOCUPAG and MOVIPAG. GerarContasPagar runs the steps in
 * order: it reads the operation and the parameters, computes the instalments from the term when
 * the request needs it, shares out the discount, checks the document numbers and writes one
 * instalment after another. The checks come before the first payable is inserted, so a refused
 * request leaves no payable behind. What a run reads is kept in members that GerarContasPagar
 * resets at its start, and the private steps rely on that reset. One object can therefore serve
 * several requests, one after another.
 */
#include "finance/condpag/UCondicaoPagamentoDAO.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "core/integracao/UGravaMovLog.h"
#include "core/mensagens/UMessageUtil.h"
#include "finance/comum/UColunasRegistro.h"
#include "finance/condpag/UCondicaoPagamento.h"
#include "finance/docupag/UDocupag.h"
#include "finance/movipag/UMovipag.h"
#include "finance/movipag/UMovipagDao.h"
#include "finance/numeracao/UNumeracaoMovimento.h"
#include "params/UParacad.h"
#include "params/UParametrosBO.h"
#include "params/UParapag.h"
#include <QStringList>
#include <QTime>
#include <cmath>

namespace {

// The term at sight: it stands for one instalment due on the issue date,
// whether or not its CONDPAG row was created yet.
const QString kCodPrazoAVista = QStringLiteral("000");

// The INSERT in GravarParcela is built from this list, so a field set there on the document also
// needs its column here.
const QStringList kColunasParcelaDocupag = {"Codempresa", "Tipodocto", "Coddocto",    "Codfornec",  "Dt_vencimento",
                                     "Valordocto", "Situacao",  "Jurosmulta",  "Valordesc",  "Valorpago",
                                     "Dt_emissao", "Codoper",   "Numord",      "Codmoeda",   "Ordem",
                                     "Contacxa",   "Historico", "Centrocusto", "Codproj",    "Doctofornec"};

// DT_ENTRADA is named in the statement only when the request has an entry date.
const TColunasRegistro& colunasParcelaDocupag(bool comEntrada)
{
  static const TColunasRegistro sem(TDocupag::classeEstatica(), kColunasParcelaDocupag);
  static const TColunasRegistro com(TDocupag::classeEstatica(), kColunasParcelaDocupag + QStringList{"Dt_entrada"});
  return comEntrada ? com : sem;
}

// An absent date stays invalid, so that the record keeps it as absent.
QDateTime dataSemHoraParcela(const QDate& d) { return d.isValid() ? d.startOfDay() : QDateTime(); }

// The zero date itself counts as no entry date: 31/12/1899 is the first day accepted.
bool temDataEntradaParcela(const QDate& d) { return d.isValid() && d > QDate(1899, 12, 30); }

// Reads a CONDPAG number through its text: null, blank or non-numeric content gives 0, and a
// fraction is rounded with halves away from zero (2.5 gives 3).
int inteiroDoPrazo(const TCampo& campo)
{
  if (campo.IsNull()) return 0;
  bool ok = false;
  const double v = campo.Value().toString().trimmed().toDouble(&ok);
  return ok ? int(std::lround(v)) : 0;
}

} // namespace

// The connection is held by plain pointer and not freed here, so it must outlive this object.
TCondicaoPagamentoDAO::TCondicaoPagamentoDAO(TConexaoBanco* database) : FDatabase(database) {}

QString TCondicaoPagamentoDAO::SufixoParcela(int n)
{
  // n counts from 1. For n = 28, 27 % 26 = 1 gives "B" and 27 / 26 = 1 gives "A" before it: "AB".
  // Two letters last up to n = 702 ("ZZ").
  const QChar ultima = QChar('A' + (n - 1) % 26);
  const int primeira = (n - 1) / 26;
  return primeira > 0 ? QString(QChar('A' + primeira - 1)) + ultima : QString(ultima);
}

QString TCondicaoPagamentoDAO::NumerarParcela(const QString& base, int n) { return base + "-" + SufixoParcela(n); }

// For day 10, a base of 05/03 gives 10/03, while 10/03 and 15/03 both give 10/04: a base already
// on the day moves on to the next month.
QDate TCondicaoPagamentoDAO::VencimentoNoDia(int dia, int deslocamento, const QDate& base)
{
  const QDate d = base.addDays(deslocamento);
  QDate mes(d.year(), d.month(), 1);
  if (d.day() >= dia) mes = mes.addMonths(1);
  // Day 31 in April is cut to 30 here, since QDate would be invalid with a day the month lacks.
  return QDate(mes.year(), mes.month(), qMin(dia, mes.daysInMonth()));
}

double TCondicaoPagamentoDAO::Arredondar(double valor, int casas) { return FArredondaDecimais(valor, casas); }

// Overwrites both indicators. An operation that is not registered leaves them false, and the run
// then generates nothing.
void TCondicaoPagamentoDAO::LerOperacao(const QString& codOper)
{
  TConsulta q(FDatabase);
  q.setSQL(QStringLiteral(" Select GeraRec, GeraPagar From CdOperc Where CodOper = :CodOper  "));
  q.ParamByName(QStringLiteral("CodOper")).setAsString(codOper);
  q.Open();
  FGeraPagar = !q.IsEmpty() && q.FieldByName(QStringLiteral("GERAPAGAR")).AsString() == QLatin1String("S");
  FGeraReceber = !q.IsEmpty() && q.FieldByName(QStringLiteral("GERAREC")).AsString() == QLatin1String("S");
}

void TCondicaoPagamentoDAO::LerParametros()
{
  // Read afresh on the generator's connection, so that the run sees the
  // parameters of its own transaction.
  auto parametros = TParametrosBO::NovaInstancia(FDatabase);
  // Cleared first, so that a missing parameter record leaves its switches off and the operation
  // code empty.
  FParametros = {};
  if (const auto paracad = parametros->getParaCad()) {
    FParametros.liquidarAVista = paracad->GetLiquidardocavistapagar() == QLatin1String("S");
    FParametros.usarLog = paracad->GetUsarlog() == QLatin1String("S");
    // Due dates are moved off the weekend only when both parameters hold these values;
    // AjustarFimDeSemana is where the switch is used.
    FParametros.vencimentoUtil = paracad->GetDadosoftalmologicoscli() == QLatin1String("S") &&
                                 paracad->GetGravarreceitas() == QLatin1String("P");
  }
  if (const auto parapag = parametros->getParaPag()) FParametros.codOperEntrada = parapag->GetOpentdocpagar();
}

void TCondicaoPagamentoDAO::CarregarCondicao(const QString& codPrazo)
{
  TConsulta q(FDatabase);
  q.setSQL(QStringLiteral("Select * From CondPag Where CodPrazo = :CodPrazo"));
  q.ParamByName(QStringLiteral("CodPrazo")).setAsString(codPrazo);
  q.Open();
  if (q.IsEmpty()) {
    // A term that does not exist must not be taken for payment at sight,
    // nor for whatever term an earlier run loaded.
    if (codPrazo.trimmed() != kCodPrazoAVista)
      throw EErro("A condição de pagamento \"" + codPrazo.trimmed() +
                  "\" não está cadastrada.\rOs documentos a pagar não foram gerados.");
    // The term at sight without a row leaves FCondicao all zero, as GerarContasPagar set it. That
    // yields one instalment with the whole total, zero days after the issue date.
    return;
  }
  FCondicao.codForma = q.FieldByName(QStringLiteral("CODFORMA")).AsString();
  FCondicao.vencerNoDia = inteiroDoPrazo(q.FieldByName(QStringLiteral("VENCERNODIA")));
  FCondicao.carencia = inteiroDoPrazo(q.FieldByName(QStringLiteral("CARENCIA")));
  FCondicao.numParcelas = inteiroDoPrazo(q.FieldByName(QStringLiteral("NUMPARCELAS")));
  FCondicao.intervaloDias = inteiroDoPrazo(q.FieldByName(QStringLiteral("INTERVALODIASPARCELAS")));
  for (int i = 0; i < 12; ++i) {
    // The columns count from 1 and the arrays from 0: PRAZO1 goes to prazo[0].
    FCondicao.prazo[i] = inteiroDoPrazo(q.FieldByName("PRAZO" + QString::number(i + 1)));
    FCondicao.percent[i] = q.FieldByName("PERCENT" + QString::number(i + 1)).AsFloat();
  }
  FDiasParcela = 0;
  FPercentParcela = 0;
}

// NUMPARCELAS decides when it is filled. Otherwise the last non-zero PRAZO column does: 30, 60 and
// 90 in the first three give 3. PRAZO1 needs no test, because the answer is at least 1.
int TCondicaoPagamentoDAO::QuantidadeParcelas() const
{
  if (FCondicao.numParcelas > 0) return FCondicao.numParcelas;
  for (int n = 12; n >= 2; --n)
    if (FCondicao.prazo[n - 1] != 0) return n;
  return 1;
}

// Sets the days and the percentage of instalment n. With NUMPARCELAS the days accumulate from call
// to call, so GerarParcelas must zero them first and then call this once for each n, in ascending
// order.
void TCondicaoPagamentoDAO::PrazoDaParcela(int n)
{
  // Here each column holds its own count of days from the issue date, so nothing is added up.
  // QuantidadeParcelas returns at most 12 in this case, which keeps the index inside the arrays.
  if (FCondicao.numParcelas <= 0) {
    FDiasParcela = FCondicao.prazo[n - 1];
    FPercentParcela = FCondicao.percent[n - 1];
    return;
  }
  FPercentParcela = 0;
  // With a fixed due day the first instalment waits only for the grace period, not for an
  // interval. Without one, an interval of 30 gives 30, 60, 90 days.
  if (n == 1 && FCondicao.vencerNoDia > 0)
    FDiasParcela = 0;
  else
    FDiasParcela += FCondicao.intervaloDias;
}

// Saturday and Sunday both move to the following Monday; holidays are not considered.
QDate TCondicaoPagamentoDAO::AjustarFimDeSemana(const QDate& data) const
{
  if (!FParametros.vencimentoUtil) return data;
  if (data.dayOfWeek() == Qt::Sunday) return data.addDays(1);
  if (data.dayOfWeek() == Qt::Saturday) return data.addDays(2);
  return data;
}

// Computes each instalment's number, due date and value and adds it to the request, whose list is
// empty at this point. Dates may depend on the previous instalment and the last value on the sum
// of the others, so the loop has to run in order.
void TCondicaoPagamentoDAO::GerarParcelas(TCondicaoPagamento& pedido)
{
  const int quantidade = QuantidadeParcelas();
  const double total = pedido.GetValorTotal();
  const double desconto = pedido.GetValorDesc();
  const bool fatura = pedido.GetTipoDocto() == QLatin1String("FT");
  double somaArredondada = 0;  // values as rounded
  double somaLiquida = 0;      // "FT" values after their discount share
  QDate vencimentoAnterior;
  FDiasParcela = 0;
  FPercentParcela = 0;

  for (int n = 1; n <= quantidade; ++n) {
    auto parcela = std::make_unique<TParcelas>();
    parcela->CodDocto = NumerarParcela(pedido.GetCodDocto(), n);
    PrazoDaParcela(n);
    // A percentage of zero means an equal share: with a total of 200, 40 percent gives 80, while
    // no percentage over 4 instalments gives 50.
    double valor = FPercentParcela != 0 ? total * FPercentParcela / 100 : total / quantidade;
    parcela->TipoDocto = pedido.GetTipoDocto();

    QDate vencimento;
    if (FCondicao.vencerNoDia > 0) {
      if (n == 1) {
        // The grace days shift the base before the day is sought: issued on 08/03 with 5 days of
        // grace and due day 10, the base is 13/03 and the result 10/04.
        vencimento = VencimentoNoDia(FCondicao.vencerNoDia, FCondicao.carencia + FDiasParcela, pedido.GetDt_Emissao());
      } else {
        // A date pulled back in a short month (28/02 for day 30) would give itself again.
        QDate base = vencimentoAnterior;
        // This also covers a date pushed into the next month by the weekend rule: day 30 moved to
        // 01/09 searches from 02/09 and finds 30/09.
        if (base.day() < FCondicao.vencerNoDia) base = base.addDays(1);
        vencimento = VencimentoNoDia(FCondicao.vencerNoDia, 0, base);
      }
    } else {
      vencimento = pedido.GetDt_Emissao().addDays(FDiasParcela);
    }
    vencimento = AjustarFimDeSemana(vencimento);
    // Kept after the weekend adjustment, so the next search starts from the date really used.
    vencimentoAnterior = vencimento;
    parcela->Dt_Vencimento = vencimento;
    parcela->Desconto = 0;

    valor = Arredondar(valor, 2);
    // Summed after rounding, the current instalment included: 100 in 3 parts adds up to 99.99, and
    // the last one becomes 33.34. Percentages that fall short of 100 are made up by the last one
    // in the same way.
    somaArredondada += valor;
    if (fatura) {
      // An invoice's instalments carry the discount inside their values.
      valor -= Arredondar(desconto / quantidade, 2);
      somaLiquida += valor;
      // The current instalment is already in somaLiquida. With total 100, discount 5 and 3 parts,
      // each is 33.33 - 1.67 = 31.66, which adds up to 94.98; the last one gets the missing 0.02
      // and becomes 31.68.
      if (n == quantidade && Arredondar(somaLiquida, 2) != Arredondar(total - desconto, 2))
        valor += (total - desconto) - somaLiquida;
    } else if (n == quantidade) {
      // The last instalment absorbs the rounding, so that the values add up to the total.
      valor += Arredondar(total - somaArredondada, 2);
    }
    parcela->Valor = Arredondar(valor, 2);
    // An instalment that comes to zero or less is dropped, so the list may be shorter than the
    // term and its letters may skip: 0.01 in 3 parts leaves only the one ending in "-C".
    if (parcela->Valor > 0) pedido.Parcelas().Add(std::move(parcela));
  }
}

// Replaces whatever discount the instalments came with. A discount of 10 over 33.33, 33.33 and
// 33.34 gives 3.33, 3.33 and 3.34. An empty list is left as it is.
void TCondicaoPagamentoDAO::RatearDesconto(TCondicaoPagamento& pedido) const
{
  // Each instalment takes its share of the request's discount, in proportion
  // to its value; the last one takes what rounding left, so that the shares
  // add up to the discount exactly.
  TColParcelas& parcelas = pedido.Parcelas();
  const double desconto = pedido.GetValorDesc();
  double soma = 0;
  for (int i = 0; i < parcelas.Count(); ++i) soma += parcelas.GetItem(i)->Valor;
  double distribuido = 0;
  for (int i = 0; i < parcelas.Count(); ++i) {
    TParcelas* p = parcelas.GetItem(i);
    if (i == parcelas.Count() - 1) {
      p->Desconto = Arredondar(desconto - distribuido, 2);
    } else {
      // When the values add up to nothing there is no proportion to follow, so the discount is
      // split equally and the division by zero avoided.
      p->Desconto = Arredondar(soma > 0 ? desconto * p->Valor / soma : desconto / parcelas.Count(), 2);
      distribuido += p->Desconto;
    }
  }
}

// Looks for a registered payable with one of the request's numbers. The markers carry the
// instalment's index, so both loops must skip the same blank codes, or a marker would be left
// without its value.
bool TCondicaoPagamentoDAO::ExisteDocumento(const TCondicaoPagamento& pedido)
{
  const TColParcelas& parcelas = pedido.Parcelas();
  QStringList marcadores;
  for (int i = 0; i < parcelas.Count(); ++i)
    if (!parcelas.GetItem(i)->CodDocto.trimmed().isEmpty()) marcadores << ":C" + QString::number(i);
  // Without this return the statement would end in an empty "In ()", which is not valid SQL.
  if (marcadores.isEmpty()) return false;
  TConsulta q(FDatabase);
  q.setSQL("Select First 1 CodDocto From DocuPag Where CodEmpresa = :CodEmpresa And CodFornec = :CodFornec "
           "And TipoDocto = :TipoDocto And CodDocto In (" + marcadores.join(QStringLiteral(", ")) + ")");
  q.ParamByName(QStringLiteral("CodEmpresa")).setAsString(pedido.GetCodEmpresa());
  q.ParamByName(QStringLiteral("CodFornec")).setAsString(pedido.GetCodFornec());
  q.ParamByName(QStringLiteral("TipoDocto")).setAsString(pedido.GetTipoDocto());
  for (int i = 0; i < parcelas.Count(); ++i)
    if (!parcelas.GetItem(i)->CodDocto.trimmed().isEmpty())
      q.ParamByName("C" + QString::number(i)).setAsString(parcelas.GetItem(i)->CodDocto);
  q.Open();
  return !q.IsEmpty();
}

void TCondicaoPagamentoDAO::ValidarCodigosRepetidos(const TCondicaoPagamento& pedido)
{
  const TColParcelas& parcelas = pedido.Parcelas();
  QStringList repetidos;
  for (int i = 0; i < parcelas.Count(); ++i)
    for (int j = i + 1; j < parcelas.Count(); ++j) {
      // Each pair is compared once, without outer blanks and with case taken into account. A code
      // found three times is still listed once in the message.
      const QString codigo = parcelas.GetItem(i)->CodDocto.trimmed();
      // Instalments without a code are numbered apart while being written.
      if (!codigo.isEmpty() && codigo == parcelas.GetItem(j)->CodDocto.trimmed() && !repetidos.contains(codigo))
        repetidos << codigo;
    }
  if (!repetidos.isEmpty())
    throw EErro("Existem dois ou mais documentos com os códigos\r " + repetidos.join(QStringLiteral(", ")) +
                ".\rOs documentos devem possuir códigos diferentes.");
}

void TCondicaoPagamentoDAO::GravarMovLog(const QString& tabela, const QString& chave, const QString& letra)
{
  PGravaMovLog(tabela, chave, letra, QString(), FUsuario, FSistema, FDatabase);
}

// Writes one instalment: its payable, its entry movement, its liquidation when settled at once,
// and the log rows. It expects the instalment to have its number and type already, which
// GerarContasPagar fills in just before.
void TCondicaoPagamentoDAO::GravarParcela(const TCondicaoPagamento& pedido, int indice, const QString& doctoFornec)
{
  const TParcelas& parcela = *pedido.Parcelas().GetItem(indice);
  // At sight means due on the issue date, compared after any weekend adjustment.
  const bool aVista = parcela.Dt_Vencimento == pedido.GetDt_Emissao();
  const bool liquidada = aVista && FParametros.liquidarAVista;
  // What is left to pay once the instalment's discount is given.
  const double liquido = Arredondar(parcela.Valor - parcela.Desconto, 2);

  TDocupag doc;
  doc.SetCodempresa(pedido.GetCodEmpresa());
  doc.SetTipodocto(parcela.TipoDocto);
  doc.SetCoddocto(parcela.CodDocto);
  doc.SetCodfornec(pedido.GetCodFornec());
  doc.SetDt_vencimento(dataSemHoraParcela(parcela.Dt_Vencimento));
  doc.SetValordocto(parcela.Valor);
  doc.SetSituacao(liquidada ? QStringLiteral("2") : QStringLiteral("1"));
  doc.SetJurosmulta(0);
  doc.SetValordesc(parcela.Desconto);
  // A value of 100 with a discount of 5 is settled by paying 95; an instalment left open has
  // nothing paid.
  doc.SetValorpago(liquidada ? liquido : 0);
  doc.SetDt_emissao(dataSemHoraParcela(pedido.GetDt_Emissao()));
  // The payable takes the operation from the parameters. The request's own operation serves only
  // to decide whether payables are generated.
  doc.SetCodoper(FParametros.codOperEntrada);
  doc.SetNumord(pedido.GetNumOrd());
  doc.SetCodmoeda(pedido.GetCodMoeda());
  doc.SetOrdem(QStringLiteral("1"));
  doc.SetContacxa(pedido.GetContaCxa());
  doc.SetHistorico(pedido.GetHistorico());
  doc.SetCentrocusto(pedido.GetCentroCusto());
  doc.SetCodproj(pedido.CodProj);
  // The code the instalment had before numbering, hence empty when its number was made up in
  // GerarContasPagar.
  doc.SetDoctofornec(doctoFornec);
  const bool comEntrada = temDataEntradaParcela(pedido.GetDt_Entrada());
  // Set under the same condition that picks the column list, so the field and the column go
  // together.
  if (comEntrada) doc.SetDt_entrada(dataSemHoraParcela(pedido.GetDt_Entrada()));
  {
    const TColunasRegistro& colunas = colunasParcelaDocupag(comEntrada);
    TConsulta q(FDatabase);
    q.setSQL("Insert Into DocuPag (" + colunas.listaColunas() + ") Values (" + colunas.listaParametros() + ")");
    colunas.preencher(q, doc);
    q.ExecSQL();
  }

  TMovipag mov;
  mov.SetCodempresa(doc.GetCodempresa());
  mov.SetTipodocto(doc.GetTipodocto());
  mov.SetCoddocto(doc.GetCoddocto());
  mov.SetCodfornec(doc.GetCodfornec());
  mov.SetNumord(pedido.GetNumOrd());
  mov.SetTipomov(QStringLiteral("1"));
  mov.SetDt_vencimento(doc.GetDt_vencimento());
  mov.SetValormov(parcela.Valor);
  mov.SetValordesc(parcela.Desconto);
  // The movement is dated by the request's date and time, cut to the day; without one it has no
  // date.
  mov.SetDt_movimento(pedido.GetDataHora().isValid() ? pedido.GetDataHora().date().startOfDay() : QDateTime());
  mov.SetUsuario(FUsuario);
  mov.SetCodoper(FParametros.codOperEntrada);
  mov.SetDatahora(pedido.GetDataHora().toString(QStringLiteral("ddMMyyyyHHmm")));
  mov.SetContacxa(pedido.GetContaCxa());
  // Empty when the instalments came with the request, since no term was loaded.
  mov.SetCodformapgto(FCondicao.codForma);
  TMovipagDao movipagDao(FDatabase);
  movipagDao.Inserir(mov);
  // The same record is written again with only its type and value changed, so the liquidation
  // repeats the document's key, dates and discount of the entry.
  if (liquidada) {
    mov.SetTipomov(QStringLiteral("4"));
    mov.SetValormov(liquido);
    movipagDao.Inserir(mov);
  }

  if (FParametros.usarLog) {
    const QString chave = pedido.GetCodEmpresa() + parcela.TipoDocto + pedido.GetCodDocto() + pedido.GetCodFornec();
    GravarMovLog(QStringLiteral("DOCUPAG"), chave, QStringLiteral("I"));
    GravarMovLog(QStringLiteral("MOVIPAG"), chave, QStringLiteral("I"));
  }
}

// Callers read the outcome from the two flags: neither is set when there was nothing to generate,
// Cancelado when a number was taken, Concluido when the loop got through.
void TCondicaoPagamentoDAO::GerarContasPagar(TCondicaoPagamento& pedido)
{
  FCancelado = false;
  FConcluido = false;
  // Both start as true, so a request without an operation code still generates its payables.
  FGeraPagar = true;
  FGeraReceber = true;
  FUsuario = pedido.GetUsuario();
  FSistema = pedido.GetSistema();
  // Nothing of an earlier run carries over: a request with its own
  // instalments gets no payment method of a term loaded before.
  FCondicao = {};
  FDiasParcela = 0;
  FPercentParcela = 0;

  if (!pedido.GetCodOper().trimmed().isEmpty()) LerOperacao(pedido.GetCodOper());
  // Written as a negated comparison, it turns away a zero or negative total and also one that is
  // not a number.
  if (!FGeraPagar || !(pedido.GetValorTotal() > 0)) return;
  if (pedido.GetCodMoeda().isEmpty()) pedido.SetCodMoeda(QStringLiteral("01"));
  LerParametros();

  // Must be taken before GerarParcelas fills the list, because TemParcelasDefinidas answers true
  // from then on.
  const bool calculadas = !pedido.TemParcelasDefinidas();
  if (calculadas) {
    CarregarCondicao(pedido.GetCodPrazo());
    GerarParcelas(pedido);
  }
  // The instalments of an invoice computed from the term already carry the
  // discount inside their values; any other instalment takes its share of it.
  if (!(calculadas && pedido.GetTipoDocto() == QLatin1String("FT"))) RatearDesconto(pedido);

  const TColParcelas& parcelas = pedido.Parcelas();
  // The first instalment's code decides whether the numbers are checked; computed instalments
  // arrive here already numbered.
  if (parcelas.Count() > 0 && !parcelas.GetItem(0)->CodDocto.trimmed().isEmpty()) {
    if (ExisteDocumento(pedido)) {
      TMessageUtil::FAlerta(QStringLiteral("Não será possível gerar o documento a pagar, pois já existe um documento "
                                           "com o mesmo número para este fornecedor. O processo será cancelado."));
      FCancelado = true;
      return;
    }
    ValidarCodigosRepetidos(pedido);
  }

  // Drawn after the checks, so that a cancelled run takes no movement number.
  if (pedido.GetNumOrd().isEmpty()) pedido.SetNumOrd(TNumeracaoMovimento::FProximoNumOrd(FDatabase));

  int semCodigo = 0;
  for (int i = 0; i < parcelas.Count(); ++i) {
    TParcelas* parcela = parcelas.GetItem(i);
    // Copied before the next step fills in a number, so that the payable can tell a given code
    // from a generated one.
    const QString doctoFornec = parcela->CodDocto;
    // Only instalments without a code advance the letter: with base 500, the codes blank, "X",
    // blank become 500-A, X, 500-B.
    if (parcela->CodDocto.trimmed().isEmpty()) parcela->CodDocto = NumerarParcela(pedido.GetCodDocto(), ++semCodigo);
    if (parcela->TipoDocto.trimmed().isEmpty()) parcela->TipoDocto = pedido.GetTipoDocto();
    GravarParcela(pedido, i, doctoFornec);
  }
  // Reached only when no write raised an error. A request with neither term nor instalments also
  // ends here, with no payable written.
  FConcluido = true;
}
