/*
 * Asks a bank's web service for the titles of a period and posts them through TProcessaRetornoBO,
 * much as a return file's titles would be. Two queries share that path: FConsultaCredisis parses
 * the XML from CredisisWebService and FConsultaBoletosAPI walks the list from
 * TACBrBoletoController. Both reuse the one title held by bo, so the order for an item is fixed:
 * run-wide fields, account check, clearing, filling, derived values, posting. The rest serves the
 * service tab: agency and account lists taken from PARAMREM, and the checks of the filter fields.
 */
#include "receivables/boletos/URetornoServicoBoleto.h"
#include "receivables/bankreturn/UArquivoRetorno.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/datas/UDatas.h"
#include "core/funcoes/UVariaveisGlobais.h"
#include "core/mensagens/UMessageUtil.h"
#include "core/sessao/USessao.h"
#include "receivables/bankreturn/ULeitoresRetorno.h"
#include "receivables/bankreturn/UProcessaRetorno.h"
#include "receivables/bankreturn/UTituloRetorno.h"
#include "receivables/boletos/UACBrBoletoController.h"
#include "receivables/boletos/UCredisisBoleto.h"
#include "receivables/boletos/UXmlServico.h"
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcRetornoServico, "orv.boletos.retorno")

namespace {

// Titles carry their dates as text in this form, so they must go through dataTexto before being
// compared; as text, a late day of one month would sort after an early day of the next.
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

// The window's progress bar: the title being processed of the answer's.
void avancaServico(const TFiltroServicoRetorno& filtro, int atual, int total)
{
  if (filtro.progresso) filtro.progresso(atual, total);
}

void avisaServico(const TFiltroServicoRetorno& filtro, const QString& mensagem)
{
  if (filtro.aviso)
    filtro.aviso(mensagem);
  else
    TMessageUtil::FAlerta(mensagem);
}

QString empresaDoFiltro(const TFiltroServicoRetorno& filtro)
{
  return filtro.codEmpresa.trimmed().isEmpty() ? EmpresaAtual : filtro.codEmpresa.trimmed();
}

// An amount of the bank's answer, read as strictly as a return file's ("."
// or "," as the decimal point): anything else refuses the whole answer,
// naming the title and the field.
double valorServico(const QString& texto, const QString& nossoNumero, const QString& campo)
{
  const std::optional<double> v = FValorServicoRetorno(texto);
  if (!v) throw EErro(FMsgValorServicoRecusado(nossoNumero, campo, texto.trimmed()));
  return *v;
}

// "yyyy-mm-dd..." as "dd/mm/yyyy"; a shorter text gives what its characters give.
QString dataServico(const QString& texto)
{
  const QString t = texto.trimmed();
  // Fewer than ten characters give an empty text. From ten on, the day is taken at index 8, the
  // month at index 5 and the year from the first four characters; a time after the date is
  // ignored.
  if (t.size() < 10) return {};
  return t.mid(8, 2) + QLatin1Char('/') + t.mid(5, 2) + QLatin1Char('/') + t.left(4);
}

QDate dataTexto(const QString& t) { return QDate::fromString(t, kFormatoData); }

// The run-wide fields of a title of a service answer.
void preparaArquivo(TTituloRetorno& t, const TFiltroServicoRetorno& filtro, const TParamremServico& p)
{
  // Runs before the account check, so that the bank, agency and agreement are in place for it. The
  // current date stands in as the file's date.
  t.CodBancoArquivo = filtro.codBanco.trimmed();
  t.NomeBancoArquivo = filtro.nomeBanco;
  t.AgenciaArquivo = filtro.agencia.trimmed();
  t.ContaConvenio = p.NoConvenio;
  t.DataArquivo = QDate::currentDate().toString(kFormatoData);
}

// A title's own fields emptied, with its matched keys.
void limpaTitulo(TTituloRetorno& t, const QString& empresa)
{
  // bo has one title for the whole run, so what the previous one left must go before the next is
  // filled; an old DtCredito would otherwise survive in runs where completaTitulo does not set it.
  t.PLimpaTitulo();
  t.ClienteDoc.clear();
  t.TipoDoctoDoc.clear();
  t.CodDoctoDoc.clear();
  t.DtCredito.clear();
  t.EmpresaDoc = empresa;
}

// Interest, no tariff, the credit and movement dates, as every service title.
void completaTitulo(TProcessaRetornoBO& bo)
{
  TTituloRetorno& t = bo.Titulo();
  // Interest is what was paid above the face value: 105.00 paid on 100.00 gives 5.00, and 95.00
  // gives 0. The 0.001 margin keeps floating-point residue from counting as interest. The amounts
  // and DtOcorrencia must be filled before this runs.
  t.VlrJuros = t.VlrPago - t.VlrTitulo > 0.001 ? t.VlrPago - t.VlrTitulo : 0;
  t.VlrTarifa = t.VlrAbatimento = t.VlrIOF = 0;
  const QString dataMov = TSessao::get()->getDataMovimento().toString(kFormatoData);
  // The credit date is set just when UsarDtCredLiq is 1: from the occurrence if that is a real
  // date, from the session's movement date if not. Otherwise it stays empty, as limpaTitulo left
  // it.
  if (bo.Dm1().UsarDtCredLiq == 1) t.DtCredito = dataTexto(t.DtOcorrencia).isValid() ? t.DtOcorrencia : dataMov;
  t.DtMovimento = bo.Dm1().UsarDtMov ? dataMov : t.DtOcorrencia;
  if (!dataTexto(t.DtMovimento).isValid()) t.DtMovimento = dataMov;
  t.PagoEmCartorio = false;
}

// The amounts of a title of bank 0097's TITULOS document, each read by
// valorServico: the face value, the discounts and the operations' values.
struct TValoresCredisis {
  double valor = 0, desconto = 0;
  // Same order and count as the children of operacoes, so an index into one serves the other.
  QList<double> operacoes;
};

TValoresCredisis valoresCredisis(const xmlNode* e)
{
  const auto texto = [](const xmlNode* n, const char* nome) { return TDocumentoXml::FTexto(TDocumentoXml::FFilho(n, nome)); };
  const QString nossoNumero = texto(e, "nossonumero");
  TValoresCredisis v;
  v.valor = valorServico(texto(e, "valor"), nossoNumero, QStringLiteral("valor"));
  for (const char* d : {"desconto1", "desconto2", "desconto3"})
    v.desconto += valorServico(texto(TDocumentoXml::FFilho(e, d), "valor"), nossoNumero,
                               QString::fromLatin1(d) + QStringLiteral("/valor"));
  for (const xmlNode* o : TDocumentoXml::FFilhos(TDocumentoXml::FFilho(e, "operacoes")))
    v.operacoes << valorServico(texto(o, "valor"), nossoNumero, QStringLiteral("operacao/valor"));
  return v;
}

// One title of bank 0097's TITULOS document.
void processaTituloCredisis(TProcessaRetornoBO& bo, const xmlNode* e)
{
  TTituloRetorno& t = bo.Titulo();
  const auto texto = [e](const char* nome) { return TDocumentoXml::FTexto(TDocumentoXml::FFilho(e, nome)); };
  const TValoresCredisis valores = valoresCredisis(e);
  t.NossoNumero = texto("nossonumero");
  t.CodDoctoDoc = t.SeuNumero = texto("documento");
  t.VlrTitulo = valores.valor;
  t.DtVencimento = dataServico(texto("dataVencimento"));
  t.CpfCnpjPagador = TDocumentoXml::FTexto(TDocumentoXml::FFilho(TDocumentoXml::FFilho(e, "pagador"), "cpfCnpj"));
  t.VlrDesconto = valores.desconto;

  // The latest operation wins; of several on one date, the first.
  const QList<const xmlNode*> operacoes = TDocumentoXml::FFilhos(TDocumentoXml::FFilho(e, "operacoes"));
  if (!operacoes.isEmpty()) {
    t.DtOcorrencia.clear();
    for (qsizetype i = 0; i < operacoes.size(); ++i) {
      const xmlNode* o = operacoes[i];
      const QString data = dataServico(TDocumentoXml::FTexto(TDocumentoXml::FFilho(o, "dataHora")));
      // The first operation is taken whatever its date, and later ones when strictly newer, so a
      // tie keeps the earlier in the list. An unreadable date leaves DtOcorrencia empty and yields
      // to the next operation; it cannot displace a valid date, because Qt orders an invalid QDate
      // first.
      if (t.DtOcorrencia.isEmpty() || dataTexto(data) > dataTexto(t.DtOcorrencia)) {
        t.DtOcorrencia = data;
        t.CodOcorrencia = t.Motivos = TDocumentoXml::FTexto(TDocumentoXml::FFilho(o, "operacao")).trimmed();
        // The constant is searched for the code, not the other way round, so an empty code would
        // match; hence the test before it. value(i) picks the amount of this same operation.
        if (!t.CodOcorrencia.isEmpty() && QStringLiteral("BAIXA,ANTECIPACAO").contains(t.CodOcorrencia.toUpper()))
          t.VlrPago = t.VlrLiquido = valores.operacoes.value(i);
      }
    }
  }
  completaTitulo(bo);
  const QString ocorrencia = t.CodOcorrencia.toUpper();
  // An empty code would be found in "CANCELAMENTO" and lead to PTituloBaixado, so it stops here.
  // INCLUSAO matches neither constant and posts nothing.
  if (ocorrencia.isEmpty()) return;
  if (QStringLiteral("CANCELAMENTO").contains(ocorrencia))
    bo.PTituloBaixado();
  else if (QStringLiteral("BAIXA,BAIXA_MANUAL,ANTECIPACAO").contains(ocorrencia))
    bo.PLiquidaTitulo();
}

QString pararecUrlCredisis(TConexaoBanco* conexao)
{
  TConsulta q(conexao);
  // Selecting * instead of naming the column lets the query open on a database that lacks it; the
  // absence then shows up in FieldByName, where it is caught. An empty result makes
  // CredisisWebService take its default address.
  q.setSQL(QStringLiteral("SELECT FIRST 1 * FROM PARAREC"));
  q.Open();
  if (q.IsEmpty()) return {};
  try {
    return q.FieldByName(QStringLiteral("URLWSBOLETOCREDISIS")).AsString().trimmed();
  } catch (const EErro&) {  // an older database without the column
    return {};
  }
}

} // namespace

// The account of a service answer goes through the same check as a file's
// header: the bank, agency and agreement the run was given, against PARAMREM
// and CONTAS.
bool FValidaContaServico(TProcessaRetornoBO& bo, const TFiltroServicoRetorno& filtro, const QString& codEmpresa)
{
  const TArquivoRetorno semArquivo;
  TContextoRetorno ctx{bo, semArquivo, filtro.codBanco.trimmed(), codEmpresa, 0, {}, filtro.aviso};
  ctx.contaNaoLocalizada = filtro.contaNaoLocalizada;
  return FValidaContaConvenio(ctx);
}

// Returns true when the answer was worked through, even with no titles in it, and false when
// missing account settings, the account check or an ERROS document end the run. An EErro from the
// service or from the processing is raised again with a prefix telling which of the two stages
// failed.
bool FConsultaCredisis(TProcessaRetornoBO& bo, const TFiltroServicoRetorno& filtro)
{
  const QString empresa = empresaDoFiltro(filtro);
  const std::optional<TParamremServico> p =
    FLeParamremServico(bo.Conexao(), empresa, filtro.codBanco, filtro.agencia, filtro.conta);
  if (!p) return false;

  QString documento;
  try {
    // ClientSecret goes out as the header's token and NoConvenio as its convenio; true marks the
    // address read from PARAREC as the WSDL one.
    CredisisWebService servico =
      GetCredisisWebService(true, pararecUrlCredisis(bo.Conexao()), credisis::Chave{p->ClientSecret, p->NoConvenio});
    credisis::BoletosRequest req;
    req.periodo = credisis::Periodo{filtro.dataIni, filtro.dataFim, credisis::TipoPeriodo::operacao};
    req.operacoes = {credisis::TipoOperacao::INCLUSAO, credisis::TipoOperacao::BAIXA,
                     credisis::TipoOperacao::CANCELAMENTO};
    documento = servico.buscarBoletos(req).boleto;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao consultar boletos.\rMotivo: ") + e.mensagem());
  }

  try {
    // The nodes used below are pointers into doc's tree, so doc must outlive them.
    TDocumentoXml doc(documento.toUtf8());
    const QString raiz = TDocumentoXml::FNome(doc.raiz()).trimmed().toUpper();
    if (raiz == QLatin1String("ERROS")) {
      const QList<const xmlNode*> erros = TDocumentoXml::FFilhos(doc.raiz());
      avisaServico(filtro, erros.isEmpty() ? QString()
                                           : TDocumentoXml::FTexto(TDocumentoXml::FFilho(erros.first(), "message")));
      return false;
    }
    // Neither titles nor errors: the bank had nothing for the period.
    if (raiz != QLatin1String("TITULOS")) return true;
    // The first pass throws its results away and exists to raise: with ten titles and a bad amount
    // in the tenth, none of the nine before it is posted. processaTituloCredisis then reads the
    // amounts again.
    const QList<const xmlNode*> titulos = TDocumentoXml::FFilhos(doc.raiz());
    // Every amount of the answer is read before the first title is posted.
    for (const xmlNode* titulo : titulos) valoresCredisis(titulo);
    for (qsizetype i = 0; i < titulos.size(); ++i) {
      avancaServico(filtro, int(i), int(titulos.size()));
      TTituloRetorno& t = bo.Titulo();
      preparaArquivo(t, filtro, *p);
      if (!FValidaContaServico(bo, filtro, empresa)) return false;
      limpaTitulo(t, empresa);
      processaTituloCredisis(bo, titulos[i]);
    }
    avancaServico(filtro, int(titulos.size()), int(titulos.size()));
    bo.PGravaMoviBanPendente();
    return true;
  } catch (const EErro& e) {
    throw EErro(QStringLiteral("Erro ao consultar boleto(s)\rMotivo: ") + e.mensagem());
  }
}

// Follows the same steps per title as FConsultaCredisis but with another failure rule: an EErro
// ends in a dialog and false instead of reaching the caller.
bool FConsultaBoletosAPI(TProcessaRetornoBO& bo, const TFiltroServicoRetorno& filtro)
{
  const QString empresa = empresaDoFiltro(filtro);
  TACBrBoletoController* ctl = TACBrBoletoController::get();
  try {
    if (!ctl->FConfigurar(bo.Conexao(), empresa, filtro.codBanco.trimmed(), filtro.agencia.trimmed(),
                          filtro.conta.trimmed(), QString(), QString(), 1))
      return false;
    // The clock is read once, so both defaults come from the same instant; with no valid dates in
    // the filter the period is yesterday through today.
    const QDateTime agora = QDateTime::currentDateTime();
    const QDate ini = filtro.dataIni.isValid() ? filtro.dataIni : agora.addDays(-1).date();
    const QDate fim = filtro.dataFim.isValid() ? filtro.dataFim : agora.date();
    const std::optional<TColRetACBrParseZIV> lista = ctl->FConsultarPeriodo(ini, fim);
    if (!lista) return false;
    const std::optional<TParamremServico> p =
      FLeParamremServico(bo.Conexao(), empresa, filtro.codBanco, filtro.agencia, filtro.conta);
    if (!p) return false;
    for (int i = 0; i < lista->Count(); ++i) {
      avancaServico(filtro, i, lista->Count());
      const TRetornoACBrParseZIV& item = lista->Item(i);
      TTituloRetorno& t = bo.Titulo();
      preparaArquivo(t, filtro, *p);
      if (!FValidaContaServico(bo, filtro, empresa)) return false;
      limpaTitulo(t, empresa);
      t.NossoNumero = item.NossoNumero;
      t.VlrTitulo = item.ValorDocumento;
      t.DtVencimento = item.DataVencimento.toString(kFormatoData);
      // The credit date is the occurrence; the movement date when the bank gives none.
      t.DtOcorrencia = (item.DataCredito.isValid() ? item.DataCredito : item.DataMovimento).toString(kFormatoData);
      t.VlrPago = item.ValorPago;
      t.VlrLiquido = double(item.ValorAtual);
      t.CodOcorrencia = t.Motivos = item.Situacao.trimmed();
      t.VlrDesconto = 0;
      completaTitulo(bo);
      const QString situacao = t.CodOcorrencia.toUpper();
      // As in the other query, an empty text would be found in "BAIXADO" and lead to
      // PTituloBaixado, so the title is skipped. A status found in none of the three constants
      // posts nothing either.
      if (situacao.isEmpty()) continue;
      if (QStringLiteral("BAIXADO").contains(situacao))
        bo.PTituloBaixado();
      else if (QStringLiteral("LIQUIDADO").contains(situacao))
        bo.PLiquidaTitulo();
      else if (QStringLiteral("PROTESTADO").contains(situacao))
        bo.PTituloCartorio();
    }
    avancaServico(filtro, lista->Count(), lista->Count());
    bo.PGravaMoviBanPendente();
    return true;
  } catch (const EErro& e) {
    TMessageUtil::FErro(QStringLiteral("Erro ao consultar boletos.\rMotivo: ") + e.mensagem());
    return false;
  }
}

// Both queries have the same signature, so they can be registered alike by key: "0097" for the
// SOAP client and "*" for the controller's query.
void PRegistraServicosBoleto()
{
  PRegistraServicoRetorno(QStringLiteral("0097"), FConsultaCredisis);
  PRegistraServicoRetorno(QStringLiteral("*"), FConsultaBoletosAPI);
}

QList<TAgenciaContaServico> FAgenciasContasServico(TConexaoBanco* conexao, const QString& codEmpresa)
{
  TConsulta q(conexao);
  q.setSQL(QStringLiteral("SELECT CODBANCO, AGENCIA, CONTA FROM PARAMREM WHERE CODEMPRESA = :EMPRESA ORDER BY "
                          "CODBANCO, AGENCIA, CONTA"));
  q.ParamByName(QStringLiteral("EMPRESA")).setAsString(codEmpresa.trimmed());
  q.Open();
  QList<TAgenciaContaServico> linhas;
  // The codes are trimmed on reading because FAgenciasDoBanco and FContasDaAgencia compare them
  // with == against trimmed arguments.
  for (; !q.Eof(); q.Next())
    linhas.append({q.FieldByName(QStringLiteral("CODBANCO")).AsString().trimmed(),
                   q.FieldByName(QStringLiteral("AGENCIA")).AsString().trimmed(),
                   q.FieldByName(QStringLiteral("CONTA")).AsString().trimmed()});
  return linhas;
}

QStringList FAgenciasDoBanco(const QList<TAgenciaContaServico>& linhas, const QString& codBanco)
{
  // Keeps the order of the rows with one entry per agency: rows 1/10, 1/20 and 2/30 of one bank
  // give 1 and 2.
  QStringList r;
  for (const TAgenciaContaServico& l : linhas)
    if (l.CodBanco == codBanco.trimmed() && !r.contains(l.Agencia)) r.append(l.Agencia);
  return r;
}

QStringList FContasDaAgencia(const QList<TAgenciaContaServico>& linhas, const QString& codBanco,
                             const QString& agencia)
{
  QStringList r;
  if (agencia.trimmed().isEmpty()) return r;
  for (const TAgenciaContaServico& l : linhas)
    if (l.CodBanco == codBanco.trimmed() && l.Agencia == agencia.trimmed() && !r.contains(l.Conta)) r.append(l.Conta);
  return r;
}

namespace {

// The checks of the service tab's fields, each as its own exit runs it; the
// end date checks the start date first.
TResultadoFiltrosServico validaFiltros(const TFiltrosServicoTela& tela, const QList<TCampoFiltroServico>& campos)
{
  // Works on copies of the typed dates and hands them back normalised. The checks run in the order
  // of campos and stop at the first failure, which fills in the field and the message.
  TResultadoFiltrosServico r;
  r.dataIni = tela.dataIni;
  r.dataFim = tela.dataFim;
  const auto falha = [&r](TCampoFiltroServico campo, const QString& mensagem) {
    r.ok = false;
    r.campo = campo;
    r.mensagem = mensagem;
    return r;
  };
  const QString hoje = tela.agora.date().toString(kFormatoData);
  // A date field: blank becomes today; otherwise a date completed as typed.
  const auto data = [&](QString& texto, const QString& legenda, QDate& valor) -> QString {
    if (texto.trimmed().isEmpty() || texto == kMascaraDataVazia) {
      texto = hoje;
      valor = tela.agora.date();
      return {};
    }
    try {
      const QString completo = FCompletaData(texto);
      valor = QDate::fromString(completo, kFormatoData);
    } catch (const EErro&) {
      // An EErro from FCompletaData becomes an invalid date, so text that cannot be completed and
      // text that is no real date share one message. On refusal the text stays as typed.
      valor = QDate();
    }
    if (!valor.isValid()) return legenda + QStringLiteral(" inválida.  ");
    texto = valor.toString(kFormatoData);
    return {};
  };

  // ini stays invalid while the start date is disabled, and that switches off the comparison of
  // the two dates below.
  QDate ini, fim;
  const auto dataIni = [&]() -> QString {
    return tela.dataIniHabilitada ? data(r.dataIni, QStringLiteral("Data de inicial "), ini) : QString();
  };
  for (const TCampoFiltroServico campo : campos) {
    switch (campo) {
    case TCampoFiltroServico::Agencia:
      if (tela.agencia.trimmed().isEmpty())
        return falha(campo, QStringLiteral("A agência não pode ficar em branco."));
      if (!tela.agencias.contains(tela.agencia.trimmed())) return falha(campo, QStringLiteral("Agência inválida."));
      break;
    case TCampoFiltroServico::Conta:
      if (tela.conta.trimmed().isEmpty()) return falha(campo, QStringLiteral("A conta não pode ficar em branco."));
      if (!tela.contas.contains(tela.conta.trimmed())) return falha(campo, QStringLiteral("Conta inválida."));
      break;
    case TCampoFiltroServico::DataIni:
      if (const QString m = dataIni(); !m.isEmpty()) return falha(campo, m);
      break;
    case TCampoFiltroServico::DataFim: {
      if (!tela.dataFimHabilitada) break;
      // A list holding both dates must put DataIni first, so that ini is already filled here. With
      // DataFim alone, the start date is checked now, and its failure points to DataIni rather
      // than to the field that was asked for.
      if (!campos.contains(TCampoFiltroServico::DataIni))
        if (const QString m = dataIni(); !m.isEmpty()) return falha(TCampoFiltroServico::DataIni, m);
      if (const QString m = data(r.dataFim, QStringLiteral("Data de final "), fim); !m.isEmpty())
        return falha(campo, m);
      if (ini.isValid() && ini > fim)
        return falha(campo, QStringLiteral("A data final não poder ser menor que a data inicial."));
      if (fim > tela.agora.date())
        return falha(campo, QStringLiteral("A data final não poder ser maior que a data atual."));
      break;
    }
    case TCampoFiltroServico::Nenhum: break;
    }
  }
  return r;
}

} // namespace

TResultadoFiltrosServico FValidaFiltrosServico(const TFiltrosServicoTela& tela)
{
  // The order of this list decides which message appears when several fields are wrong.
  return validaFiltros(tela, {TCampoFiltroServico::Agencia, TCampoFiltroServico::Conta, TCampoFiltroServico::DataIni,
                              TCampoFiltroServico::DataFim});
}

TResultadoFiltrosServico FValidaCampoServico(const TFiltrosServicoTela& tela, TCampoFiltroServico campo)
{
  return validaFiltros(tela, {campo});
}

bool FConfiguracoesHabilitado(bool habilitado, const QString& usuario)
{
  // The name is compared trimmed and in capitals, so " admin " matches; habilitado must be true as
  // well.
  const QString u = usuario.trimmed().toUpper();
  return habilitado && (u == QLatin1String("ADMIN") || u == QLatin1String("MESTRE"));
}
