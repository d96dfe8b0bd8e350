/*
 * Builds the J1 and J2 registers of one invoice and saves each with the MD5 digest of its text as
 * a mirror. `GerarRegistrosJ1J2` wraps the work in a transaction or savepoint and repeats it on a
 * lock conflict; `gerar` locks and loads the invoice, fills the J1, then one J2 per item copying
 * the document fields from the J1. Each register goes through a `GravarRegistro` method, which
 * saves it, digests it, reads its Id back and writes the mirror, in that order of dependence. The
 * formatting methods fix the exact text that is digested, so changing them changes the digest of
 * registers they affect.
 */
#include "commerce/ecf/URegistrosECFBO.h"
#include "commerce/ecf/UEcfRegistrosDao.h"
#include "commerce/invoices/UComplnfce.h"
#include "commerce/invoices/UComplnfe.h"
#include "commerce/invoices/UComplnfeDao.h"
#include "commerce/invoices/UNfsaidc.h"
#include "commerce/invoices/UNfsaidcDao.h"
#include "commerce/invoices/UNfsaidi.h"
#include "commerce/products/UProduto.h"
#include "commerce/products/UProdutodetalhe.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UFuncoesObjetos.h"
#include "core/funcoes/UFuncoesTexto.h"
#include "core/sessao/UFiliais.h"
#include "core/util/UManipulaMD5.h"
#include "params/ULiteralSQL.h"
#include "params/UParafat.h"
#include "params/UParametrosBO.h"
#include "params/UParamecf.h"
#include "params/UParatlm.h"
#include <cmath>

namespace {

// Item numbers of the J2 registers have three digits.
constexpr int ecfMaximoItens = 999;
// A workstation that waited for another one's registers builds them again
// after it, at most this many times in all.
constexpr int ecfTentativas = 3;

// Tells a clash with another transaction from other database errors, as only a clash is worth a
// new attempt. The message text is searched as well, without regard to case, for errors whose code
// is none of the three.
bool ecfEhConflito(const EBancoDados& e)
{
  constexpr long deadlock = 335544336, conflitoBloqueio = 335544345, conflitoAtualizacao = 335544451;
  return e.codigoGds() == deadlock || e.codigoGds() == conflitoBloqueio || e.codigoGds() == conflitoAtualizacao ||
         e.mensagem().contains(QLatin1String("deadlock"), Qt::CaseInsensitive) ||
         e.mensagem().contains(QLatin1String("update conflicts"), Qt::CaseInsensitive);
}

// The connection is asked for at each use and not kept. The single saves fetch it here while
// `gerar` receives it as `cn`, so both have to be the same connection for the saves to belong to
// the build's transaction.
TConexaoBanco* ecfConexao() { return TConexao::getInstancia()->getConexao(); }

// Runs a statement without parameters or result; used here for the savepoint commands.
void ecfExecuta(TConexaoBanco* cn, const QString& sql)
{
  TConsulta q(cn);
  q.setSQL(sql);
  q.ExecSQL();
}

// A null object gives an empty text, so an invoice whose customer record is not loaded still gets
// its J1.
QString ecfPropriedade(const TObjeto* objeto, const char* nome)
{
  return objeto ? TFuncoesObjetos::FGetPropriedade(objeto, QLatin1String(nome)).toString() : QString();
}

} // namespace

// The one instance is created on the first call and lives until the program ends.
TRegistrosECFBO* TRegistrosECFBO::getInstancia()
{
  static TRegistrosECFBO instancia;
  return &instancia;
}

// ------------------------------------------------------------ text and digest

QString TRegistrosECFBO::FFormataValor(double valor)
{
  // Infinity and NaN have no digits to write and give an empty text, the same as zero.
  if (!std::isfinite(valor)) return {};
  // The sign is taken off here and put back at the end, so that the grouping below sees digits
  // only. Five decimals is the limit: 0.000004 rounds to zero.
  QString texto = QString::number(std::fabs(valor), 'f', 5);
  QString inteiros = texto.section(QLatin1Char('.'), 0, 0);
  QString decimais = texto.section(QLatin1Char('.'), 1, 1);
  while (decimais.endsWith(QLatin1Char('0'))) decimais.chop(1);
  // A lone zero before the comma is dropped, so 0.5 is written ",5" and -0.5 is written "-,5".
  if (inteiros == QLatin1String("0")) inteiros.clear();
  if (inteiros.isEmpty() && decimais.isEmpty()) return {}; // zero, also after rounding
  // Works from the right so that earlier insertions do not shift later positions. For 1234567.5
  // the points go in at 4 and then at 1, giving "1.234.567" and finally "1.234.567,5". The
  // condition `i > 0` keeps "123" from becoming ".123".
  for (int i = inteiros.size() - 3; i > 0; i -= 3) inteiros.insert(i, QLatin1Char('.'));
  QString r = valor < 0 ? QStringLiteral("-") : QString();
  r += inteiros;
  if (!decimais.isEmpty()) r += QLatin1Char(',') + decimais;
  return r;
}

// A null date is written as 30/12/1899, the day zero of Delphi dates, and not as an empty text.
// Day and month are padded to two digits and the year to four, so the text has a fixed form.
QString TRegistrosECFBO::FFormataData(const QDateTime& data)
{
  const QDate d = data.isValid() ? data.date() : QDate(1899, 12, 30);
  return QStringLiteral("%1/%2/%3")
    .arg(d.day(), 2, 10, QLatin1Char('0'))
    .arg(d.month(), 2, 10, QLatin1Char('0'))
    .arg(d.year(), 4, 10, QLatin1Char('0'));
}

// The labels, their order and the value formats are all part of the digested text, so any change
// here yields other digests for unchanged data. Id and branch code are not in the list; a change
// to them alone does not show in the digest. The name is cut to 40 as in the saved form, while the
// other texts go in as the record has them.
QStringList TRegistrosECFBO::LinhasRegistroJ1(const TEcf_registroj1& r)
{
  return {QStringLiteral("CNPJ:") + r.Cnpj,
          QStringLiteral("DATAEMISSAO:") + FFormataData(r.Dataemissao),
          QStringLiteral("SUBTOTAL:") + FFormataValor(r.Subtotal),
          QStringLiteral("DESCSUBTOTAL:") + FFormataValor(r.Descsubtotal),
          QStringLiteral("INDTIPODESC:") + r.Indtipodesc,
          QStringLiteral("ACRESCSUBTOTAL:") + FFormataValor(r.Acrescsubtotal),
          QStringLiteral("INDTIPOACRESC:") + r.Indtipoacresc,
          QStringLiteral("VALORTOTLIQ:") + FFormataValor(r.Valortotliq),
          QStringLiteral("INDCANCELAMENTO:") + r.Indcancelamento,
          QStringLiteral("VALORCANCACRESC:") + FFormataValor(r.Valorcancacresc),
          QStringLiteral("ORDEMDESCACRESC:") + r.Ordemdescacresc,
          QStringLiteral("NOMECLIENTE:") + r.Nomecliente.left(40),
          QStringLiteral("CGCCLIENTE:") + r.Cgccliente,
          QStringLiteral("NUMNOTAFISCAL:") + r.Numnotafiscal,
          QStringLiteral("SERIENOTAFISCAL:") + r.Serienotafiscal,
          QStringLiteral("CHAVEACESSO:") + r.Chaveacesso,
          QStringLiteral("TIPODOC:") + r.Tipodoc};
}

// The same rule as for the J1, with the item's fields. The two decimal-place counts are written as
// plain integers, so zero appears as "0" here, whereas a zero amount leaves nothing after its
// label.
QStringList TRegistrosECFBO::LinhasRegistroJ2(const TEcf_registroj2& r)
{
  return {QStringLiteral("CNPJ:") + r.Cnpj,
          QStringLiteral("DATAEMISSAO:") + FFormataData(r.Dataemissao),
          QStringLiteral("ITEM:") + r.Item,
          QStringLiteral("CODPROD:") + r.Codprod,
          QStringLiteral("DESCRICAO:") + r.Descricao,
          QStringLiteral("QUANTIDADE:") + FFormataValor(r.Quantidade),
          QStringLiteral("UNIDADE:") + r.Unidade,
          QStringLiteral("VALORUNIT:") + FFormataValor(r.Valorunit),
          QStringLiteral("DESCITEM:") + FFormataValor(r.Descitem),
          QStringLiteral("ACRESCITEM:") + FFormataValor(r.Acrescitem),
          QStringLiteral("VALORTOTLIQ:") + FFormataValor(r.Valortotliq),
          QStringLiteral("TOTALIZADORPARC:") + r.Totalizadorparc,
          QStringLiteral("CASASDECQUANT:") + QString::number(r.Casasdecquant),
          QStringLiteral("CASASDECVALOR:") + QString::number(r.Casasdecvalor),
          QStringLiteral("NUMNOTAFISCAL:") + r.Numnotafiscal,
          QStringLiteral("SERIENOTAFISCAL:") + r.Serienotafiscal,
          QStringLiteral("CHAVEACESSO:") + r.Chaveacesso,
          QStringLiteral("TIPODOC:") + r.Tipodoc};
}

// Depends only on the record passed in, so it can be called without a database and before the
// register has an Id.
QString TRegistrosECFBO::GerarMD5RegistroJ1(const TEcf_registroj1& registro) const
{
  return TManipulaMD5::FGeraMD5(LinhasRegistroJ1(registro));
}

QString TRegistrosECFBO::GerarMD5RegistroJ2(const TEcf_registroj2& registro) const
{
  return TManipulaMD5::FGeraMD5(LinhasRegistroJ2(registro));
}

// The codes are compared exactly. They come in two lengths because the caller passes either a
// `Codcsosn` or a `Codtribut`. Any other code, an empty one included, falls to "N1".
QString TRegistrosECFBO::FTotalizadorParcial(const QString& codigo)
{
  if (codigo == QLatin1String("0400") || codigo == QLatin1String("040")) return QStringLiteral("I1");
  if (codigo == QLatin1String("0500") || codigo == QLatin1String("060")) return QStringLiteral("F1");
  return QStringLiteral("N1");
}

// Gives a prefix and four digits for rates from 0 to below 100: 18 becomes "18.00" and then
// "T1800", and a service at 5 becomes "5.00", "05.00" and then "S0500".
QString TRegistrosECFBO::FTotalizadorAliquota(bool servico, double aliquota)
{
  // The mask "00.00" without its decimal separator.
  QString texto = QString::number(aliquota, 'f', 2);
  // The point at index 1 means a single integer digit, which needs the leading zero to keep the
  // width.
  if (texto.indexOf(QLatin1Char('.')) < 2) texto.prepend(QLatin1Char('0'));
  texto.remove(QLatin1Char('.'));
  return (servico ? QStringLiteral("S") : QStringLiteral("T")) + texto;
}

// ------------------------------------------------------------ single saves

int TRegistrosECFBO::BuscarIdRegistroJ1(const QString& codempresa, const QString& numnotafiscal,
                                        const QString& serienotafiscal)
{
  // Zero stands for "not found".
  const auto r = TEcf_registroj1Dao(ecfConexao()).Buscar(codempresa, numnotafiscal, serienotafiscal);
  return r ? r->Id : 0;
}

int TRegistrosECFBO::BuscarIdRegistroJ2(const QString& codempresa, const QString& numnotafiscal,
                                        const QString& serienotafiscal, const QString& item)
{
  const auto r = TEcf_registroj2Dao(ecfConexao()).Buscar(codempresa, numnotafiscal, serienotafiscal, item);
  return r ? r->Id : 0;
}

// Fills the mirror record for its DAO; it is saved on the shared connection and so within whatever
// transaction is open there.
void TRegistrosECFBO::GravarEspelhoJ1(int id, const QString& md5)
{
  TEspelhoecf_registroj1 e;
  e.Id = id;
  e.Md5 = md5;
  TEspelhoecf_registroj1Dao(ecfConexao()).Gravar(e);
}

void TRegistrosECFBO::GravarEspelhoJ2(int id, const QString& md5)
{
  TEspelhoecf_registroj2 e;
  e.Id = id;
  e.Md5 = md5;
  TEspelhoecf_registroj2Dao(ecfConexao()).Gravar(e);
}

// The mirror is the digest of the register as built, before the save keeps
// only the digits of CNPJ, CPF/CNPJ and key and cuts texts, so that anyone
// digesting the same register by the same rule gets the same mirror. The Id
// comes from the database and is read back; a register that cannot be found
// again has its mirror under Id 0.
void TRegistrosECFBO::GravarRegistroJ1(TEcf_registroj1& registro)
{
  // The save comes first because the Id read back below exists only once the row does. The save
  // works on its own copy, so `registro` still has its texts as built when it is digested.
  TEcf_registroj1Dao(ecfConexao()).Gravar(registro);
  const QString md5 = GerarMD5RegistroJ1(registro);
  registro.Id = BuscarIdRegistroJ1(registro.Codempresa, registro.Numnotafiscal, registro.Serienotafiscal);
  GravarEspelhoJ1(registro.Id, md5);
}

// Follows the J1 steps, with the item added to the key that finds the Id again.
void TRegistrosECFBO::GravarRegistroJ2(TEcf_registroj2& registro)
{
  TEcf_registroj2Dao(ecfConexao()).Gravar(registro);
  const QString md5 = GerarMD5RegistroJ2(registro);
  registro.Id =
    BuscarIdRegistroJ2(registro.Codempresa, registro.Numnotafiscal, registro.Serienotafiscal, registro.Item);
  // Written last, since the mirror's key is the Id just read.
  GravarEspelhoJ2(registro.Id, md5);
}

// ------------------------------------------------------------ the build

void TRegistrosECFBO::GerarRegistrosJ1J2(const QString& codempresa, const QString& numnf, const QString& serie)
{
  // Prepared before anything can fail, so that each error leaving the build names the invoice.
  const QString contexto = QStringLiteral("Falha ao gerar os registros J1 e J2 da nota fiscal %1 série %2 da filial %3.")
                             .arg(numnf.trimmed(), serie.trimmed(), codempresa.trimmed());
  TConexaoBanco* cn = ecfConexao();
  // Decides who ends the transaction. With none open, the build starts and commits its own;
  // otherwise it stays inside the caller's and uses a savepoint, so that a failure does not undo
  // the caller's earlier work.
  const bool propria = !cn->emTransacao();
  const QString ponto = QStringLiteral("REGISTROS_ECF_J1J2");
  // The loop has no condition of its own: it ends by the return after success or by a throw below.
  for (int tentativa = 1;; ++tentativa) {
    bool conflito = false;
    QString causa;
    try {
      if (propria) cn->iniciarTransacao();
      else ecfExecuta(cn, QStringLiteral("SAVEPOINT ") + ponto);
      gerar(cn, codempresa, numnf, serie);
      if (propria) cn->confirmar();
      else ecfExecuta(cn, QStringLiteral("RELEASE SAVEPOINT ") + ponto);
      return;
    } catch (const EBancoDados& e) {
      // Only a database error can be a conflict; the other handlers leave `conflito` false and so
      // end in an error without a new attempt.
      conflito = ecfEhConflito(e);
      causa = e.mensagem();
    } catch (const EErro& e) {
      causa = e.mensagem();
    } catch (const std::exception& e) {
      causa = QString::fromUtf8(e.what());
    }
    // Nothing of this build stays: its own transaction is rolled back, or the
    // caller's goes back to where the build began.
    try {
      // `emTransacao` is asked again because the failure may have come from starting the
      // transaction, leaving nothing to cancel. An `EErro` raised while undoing is dropped, so
      // that the user is told the first cause and not its consequence.
      if (propria) {
        if (cn->emTransacao()) cn->cancelar();
      } else {
        ecfExecuta(cn, QStringLiteral("ROLLBACK TO SAVEPOINT ") + ponto);
      }
    } catch (const EErro&) {
    }
    // Repeated only when the transaction is the build's own, since each attempt then starts a
    // fresh one. Inside a caller's transaction the first conflict is reported at once. With a
    // limit of 3, conflicts on attempts 1 and 2 continue and one on attempt 3 throws.
    if (conflito && propria && tentativa < ecfTentativas) continue;
    if (conflito)
      throw EErro(contexto + QStringLiteral("\rOs registros desta nota estão sendo gerados em outra estação.\r\n"
                                            "Tente novamente."));
    throw EErro(contexto + QLatin1Char('\r') + causa);
  }
}

// Runs inside the transaction or savepoint opened by `GerarRegistrosJ1J2` and reports failure by
// throwing, which makes that method undo whatever was saved up to then.
void TRegistrosECFBO::gerar(TConexaoBanco* cn, const QString& codempresa, const QString& numnf, const QString& serie)
{
  // The invoice's row is held until the end, so that a second workstation
  // building the same registers waits for this one.
  {
    TConsulta trava(cn);
    trava.SQL().Add(QStringLiteral(" SELECT CODEMPRESA FROM NFSAIDC WHERE CODEMPRESA = ") +
                    FParametroTextoSQL(QStringLiteral("CODEMPRESA")) + QStringLiteral(" AND NUMNF = ") +
                    FParametroTextoSQL(QStringLiteral("NUMNF")) + QStringLiteral(" AND SERIE = ") +
                    FParametroTextoSQL(QStringLiteral("SERIE")) + QStringLiteral(" WITH LOCK "));
    trava.ParamByName(QStringLiteral("CODEMPRESA")).setAsString(codempresa);
    trava.ParamByName(QStringLiteral("NUMNF")).setAsString(numnf);
    trava.ParamByName(QStringLiteral("SERIE")).setAsString(serie);
    // Opening the query takes the lock, and the lock outlives the query object: it belongs to the
    // transaction. The invoice is loaded only afterwards, so it is read with the row already held.
    trava.Open();
  }
  const std::unique_ptr<TNfsaidc> nota = TNfsaidcDao(cn).BuscarPorChave(codempresa, numnf, serie, true);
  if (!nota) throw EErro(QStringLiteral("A nota fiscal não foi encontrada."));
  const TColNfsaidi* itens = nota->GetItens();
  const int quantidadeItens = itens ? itens->Count() : 0;
  // Checked before the first save, as item 1000 would not fit the three-digit number.
  if (quantidadeItens > ecfMaximoItens)
    throw EErro(QStringLiteral("A nota fiscal tem %1 itens; os registros J2 numeram no máximo %2.")
                  .arg(quantidadeItens)
                  .arg(ecfMaximoItens));

  // The discount joins the invoice's own with the total of its items.
  const double d = nota->GetDescontovlr() + (itens ? itens->TotalDesconto() : 0.0);
  const double a = nota->GetOutrasdespesas();
  const TFiliais* filial = nota->GetFilial();
  const QString branco = QStringLiteral(" ");

  TEcf_registroj1 j1;
  j1.Codempresa = filial ? filial->GetCodempresa() : nota->GetCodempresa();
  j1.Cnpj = filial ? filial->GetCgc() : QString();
  j1.Dataemissao = nota->GetDt_emissao();
  // Works back from the net total to the amount before discount and surcharge: a total of 95 with
  // a discount of 10 and other expenses of 5 gives 95 + 10 - 5 = 100.
  j1.Subtotal = nota->GetTotalnf() + d - a;
  j1.Descsubtotal = d;
  j1.Indtipodesc = d > 0 ? QStringLiteral("V") : branco;
  j1.Acrescsubtotal = a;
  j1.Indtipoacresc = a > 0 ? QStringLiteral("V") : branco;
  j1.Valortotliq = nota->GetTotalnf();
  j1.Indcancelamento = nota->GetCancelado();
  j1.Valorcancacresc = 0;
  // When there are both a discount and a surcharge, the discount decides and the field is "D".
  j1.Ordemdescacresc = d > 0 ? QStringLiteral("D") : (a > 0 ? QStringLiteral("A") : branco);
  // For the customer code "00000000" the name and the document stay empty.
  if (nota->GetCodcliente() != QLatin1String("00000000")) {
    j1.Nomecliente = ecfPropriedade(nota->GetClienteRegistro(), "NOME");
    j1.Cgccliente = ecfPropriedade(nota->GetClienteRegistro(), "CGCCPF");
  }
  j1.Numnotafiscal = nota->GetNumnf();
  const QString serieNota = nota->GetSerie().trimmed();
  // Series "D" and "U" are replaced by the series set in the branch. Without a branch, or for any
  // other series, the invoice's own is kept, untrimmed.
  if (serieNota == QLatin1String("D") && filial) j1.Serienotafiscal = filial->GetSeriesintegrad();
  else if (serieNota == QLatin1String("U") && filial) j1.Serienotafiscal = filial->GetSeriesintegra();
  else j1.Serienotafiscal = nota->GetSerie();

  // The NF-e complement is kept under the invoice's own key (the series as
  // stored); the NFC-e one is looked up by the series in its fiscal form.
  std::unique_ptr<TComplnfe> nfe = TComplnfeDao(cn).BuscarPorChave(codempresa, nota->GetNumnf(), serie);
  // Second attempt with the series as the loaded invoice gives it, made only if it differs from
  // the one asked for.
  if (!nfe && nota->GetSerie() != serie)
    nfe = TComplnfeDao(cn).BuscarPorChave(codempresa, nota->GetNumnf(), nota->GetSerie());
  // The NF-e complement takes precedence; the NFC-e one is searched only when there is none.
  if (nfe) {
    j1.Chaveacesso = nfe->GetChaveacesso();
    j1.Tipodoc = QStringLiteral("2");
  } else if (const auto nfce = TComplnfceDao(cn).BuscarPorChave(codempresa, nota->GetNumnf(), nota->GetSerie())) {
    j1.Chaveacesso = nfce->GetChaveacesso();
    j1.Tipodoc = QStringLiteral("3");
  } else {
    // The blank is part of the digested line, but the stored column ends up empty, because the
    // save keeps only digits.
    j1.Chaveacesso = branco;
    j1.Tipodoc = QStringLiteral("1");
  }
  // Saved before the items, so an invoice without items still has its J1 and mirror.
  GravarRegistroJ1(j1);

  if (!quantidadeItens) return;
  TParametrosBO* parametros = TParametrosBO::getInstancia();
  const auto paramEcf = parametros->getParamEcf();
  const bool usaReferencia = paramEcf && paramEcf->GetImprimereferencia() == QLatin1String("R");
  const auto paraTlm = parametros->getParaTlm();
  const auto paraFat = parametros->getParaFat();
  // Without the parameter records both counts of decimal places are 0.
  const int casasQuant = paraTlm ? paraTlm->GetDecimaisqtdedignf() : 0;
  const int casasValor = paraFat ? paraFat->GetDecimaisprecodignf() : 0;

  for (int i = 0; i < quantidadeItens; ++i) {
    const TNfsaidi* item = itens->Items(i);
    // The item's own branch comes first, then the invoice's; with neither, the code and CNPJ come
    // from the J1.
    const TFiliais* filialItem = item->GetFilial() ? item->GetFilial() : filial;
    const TProduto* produto = item->GetProduto();
    TEcf_registroj2 j2;
    j2.Codempresa = filialItem ? filialItem->GetCodempresa() : j1.Codempresa;
    j2.Cnpj = filialItem ? filialItem->GetCgc() : j1.Cnpj;
    j2.Dataemissao = nota->GetDt_emissao();
    // The number is the position in the list and not a stored one: the first item is "001" and the
    // last possible one "999". Being part of the matching key, it makes a new build update the
    // same rows as long as the order of the items is kept.
    j2.Item = TFuncoesTexto::FZeroEsquerda(QString::number(i + 1), 3);
    if (produto) {
      // The reference is used only if the parameter is "R" and the product has one; otherwise the
      // product code. Without a product, code and description stay empty.
      j2.Codprod = usaReferencia && !produto->GetReferencia().isEmpty() ? produto->GetReferencia()
                                                                        : produto->GetCodprod();
      j2.Descricao = produto->GetDescricao() + produto->GetDescricao2();
    }
    j2.Quantidade = item->GetQuantidade();
    j2.Unidade = item->GetUnidadesaida().left(3);
    j2.Valorunit = item->GetPrecounit();
    j2.Descitem = item->GetDescrateado() + item->GetTotdescitem();
    j2.Acrescitem = 0;
    // Quantity times price less the item's own discount: 2 at 10 with a discount of 1 gives 19. A
    // rateado discount of 0.50 would make `Descitem` 1.50 and leave this at 19.
    j2.Valortotliq = item->GetQuantidade() * item->GetPrecounit() - item->GetTotdescitem();

    const bool servico = produto && produto->GetTipoprod() == QLatin1String("S");
    const bool simples = filialItem && filialItem->GetRegimetributario().trimmed() == QLatin1String("S");
    // The cases go from the most specific source to the least. A rate on the item wins; without
    // one, the item's tax code decides, except for CFOP 5929, where the product's record supplies
    // first its PDV rate and then its tax code.
    if (item->GetAliqicm() > 0) {
      j2.Totalizadorparc = FTotalizadorAliquota(servico, item->GetAliqicm());
    } else if (item->GetCfop().trimmed() != QLatin1String("5929")) {
      j2.Totalizadorparc = FTotalizadorParcial(simples ? item->GetCodcsosn() : item->GetCodtribut());
    } else if (produto && produto->GetAliqicmspdv() > 0) {
      j2.Totalizadorparc = FTotalizadorAliquota(servico, produto->GetAliqicmspdv());
    } else {
      const TProdutodetalhe* detalhe = produto ? produto->GetProdutodetalhe() : nullptr;
      // A missing product or detail gives an empty code, which `FTotalizadorParcial` turns into
      // "N1".
      j2.Totalizadorparc = FTotalizadorParcial(simples ? (detalhe ? detalhe->GetCodcsosn() : QString())
                                                       : (produto ? produto->GetCodtribut00() : QString()));
    }
    j2.Casasdecquant = casasQuant;
    j2.Casasdecvalor = casasValor;
    // Document fields are taken from the J1 and not from the invoice, so that the series already
    // replaced and the key already found are the same in all registers of the document.
    j2.Numnotafiscal = j1.Numnotafiscal;
    j2.Serienotafiscal = j1.Serienotafiscal;
    j2.Chaveacesso = j1.Chaveacesso;
    j2.Tipodoc = j1.Tipodoc;
    GravarRegistroJ2(j2);
  }
}
