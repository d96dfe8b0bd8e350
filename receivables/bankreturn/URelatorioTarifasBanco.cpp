/*
 * Selects stored bank tariffs by period and optional filters and prints them as a list with
 * totals. PImprime reads the whole list first, opens the engine only if there is something to
 * print and hands the rows to PImprimeLinhas, which polls for interruption, reports progress and
 * ends the document. The page titles are set separately by PConfiguraCabecalho, which PImprime
 * does not call. Header and query take their period from the same two helpers, so the printed
 * dates are the ones searched.
 */
#include "receivables/bankreturn/URelatorioTarifasBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "reporting/textprint/UPrintFast.h"

namespace {

// An invalid date becomes a far limit, so the query can use BETWEEN in every case and needs no
// variant without a period.
QDate inicio(const TFiltroTarifasBanco& f) { return f.DataIni.isValid() ? f.DataIni : QDate(1950, 1, 1); }
QDate fim(const TFiltroTarifasBanco& f) { return f.DataFim.isValid() ? f.DataFim : QDate(2999, 1, 1); }

// Centres the trimmed text in exactly `largura` characters. An odd blank goes to the right: in 4
// columns "NF" becomes " NF " and "DUP" becomes "DUP ", since (4 - 3) / 2 is 0.
QString centraliza(const QString& t, int largura)
{
  const QString s = t.trimmed().left(largura);
  const int esquerda = (largura - int(s.size())) / 2;
  return (QString(esquerda, QLatin1Char(' ')) + s).leftJustified(largura);
}

} // namespace

TRelatorioTarifasBanco::TRelatorioTarifasBanco(TConexaoBanco* conexao, TPrintFast& relatorio)
    : m_conexao(conexao), m_rel(relatorio)
{
}

QString TRelatorioTarifasBanco::FMsgNadaEncontrado() { return QStringLiteral("Nenhuma informação foi encontrada."); }

// Call it before PImprime when the titles are wanted. With no dates given the period line reads
// "01/01/1950 a 01/01/2999".
void TRelatorioTarifasBanco::PConfiguraCabecalho(const TFiltroTarifasBanco& f, const QString& nomeEmpresa,
                                                 const QString& tituloJanela)
{
  THeaderData& h = m_rel.HeaderData;
  h.Title1 = QStringLiteral("RELAÇÃO DE TARIFAS BANCÁRIAS – COBRANÇA");
  h.Title2 = QStringLiteral("Período: ") + inicio(f).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
             fim(f).toString(QStringLiteral("dd/MM/yyyy"));
  h.Left2 = nomeEmpresa;
  h.Left3 = tituloJanela;
  // Each entry is a title and its start column. PImprimeLinhas repeats these positions as plain
  // numbers (16, 21, 50, 61 and so on), so a column moved here must be moved there too.
  h.ColHeader1 = QStringLiteral(
    "Documento,000;Tipo,016;Cliente,021;Vlr. Docto,050;Data,061;Banco,072;Tipo Retorno,093;Vr. Tarifa,109");
  m_rel.PageWidth = 120;
}

QList<TLinhaTarifaBanco> TRelatorioTarifasBanco::FLinhas(const TFiltroTarifasBanco& f)
{
  // A filter longer than its column matches nothing.
  if (f.CodCliente.trimmed().size() > 8 || f.CodBanco.trimmed().size() > 4 || f.CodDocto.trimmed().size() > 15 ||
      f.TipoRetorno.trimmed().size() > 2)
    return {};
  // The inner joins drop a tariff whose bank, customer or receivable is not found. The receivable
  // is matched on document, customer, type and branch together. The tariff table is a LEFT JOIN,
  // so a tariff with no registered description is still listed.
  QString sql = QStringLiteral(
    "SELECT D.CODDOCTO, D.TIPODOCTO, D.CODCLIENTE, C.NOME, R.VALORDOCTO, D.DATA, D.CODBANCO, B.NOMEBANCO, "
    "D.CODRETBAN, T.DESCRICAO, D.VALOR FROM DESPESASDECOBRANCA D "
    "JOIN BANCOS B ON B.CODBANCO = D.CODBANCO "
    "JOIN CLIENTE C ON C.CODCLIENTE = D.CODCLIENTE "
    "JOIN DOCUREC R ON R.CODDOCTO = D.CODDOCTO AND R.CODCLIENTE = D.CODCLIENTE AND R.TIPODOCTO = D.TIPODOCTO "
    "AND R.CODEMPRESA = D.CODEMPRESA "
    "LEFT JOIN CONFRETBANCOMTARIFA T ON T.CODBANCO = D.CODBANCO AND T.CODRETBAN = D.CODRETBAN "
    "AND T.CODMOTIVO = D.CODMOTIVO "
    "WHERE D.DATA BETWEEN :DataIni AND :DataFim");
  // One table drives both the SQL text and the binding, so a new filter is one more row here.
  // `valor` refers to the strings of `f` and does not copy them.
  const struct {
    const QString& valor;
    const char* condicao;
    const char* parametro;
  } opcionais[] = {
    {f.CodCliente, " AND D.CODCLIENTE = :CodCliente", "CodCliente"},
    {f.CodBanco, " AND D.CODBANCO = :CodBanco", "CodBanco"},
    {f.CodDocto, " AND D.CODDOCTO = :CodDocto", "CodDocto"},
    {f.TipoRetorno, " AND D.CODRETBAN = :CodRetBan", "CodRetBan"},
  };
  for (const auto& o : opcionais)
    if (!o.valor.trimmed().isEmpty()) sql += QString::fromLatin1(o.condicao);
  TConsulta q(m_conexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("DataIni")).setAsDateTime(inicio(f).startOfDay());
  q.ParamByName(QStringLiteral("DataFim")).setAsDateTime(fim(f).startOfDay());
  // Must use the same test as the loop that added the conditions: a parameter is bound only if its
  // condition is in the statement. The value is trimmed here, so " 0341 " searches for "0341".
  for (const auto& o : opcionais)
    if (!o.valor.trimmed().isEmpty()) q.ParamByName(QString::fromLatin1(o.parametro)).setAsString(o.valor.trimmed());
  QList<TLinhaTarifaBanco> r;
  for (q.Open(); !q.Eof(); q.Next()) {
    TLinhaTarifaBanco l;
    l.CodDocto = lqCampo(q, "CODDOCTO").trimmed();
    l.TipoDocto = lqCampo(q, "TIPODOCTO");
    l.CodCliente = lqCampo(q, "CODCLIENTE").trimmed();
    l.NomeCliente = q.FieldByName(QStringLiteral("NOME")).IsNull() ? QStringLiteral("Não Identificado")
                                                                   : lqCampo(q, "NOME");
    l.ValorDocto = lqValor(q, "VALORDOCTO");
    l.Data = lqDataCampo(q, "DATA");
    l.CodBanco = lqCampo(q, "CODBANCO").trimmed();
    l.NomeBanco = lqCampo(q, "NOMEBANCO").trimmed();
    l.CodRetBan = lqCampo(q, "CODRETBAN").trimmed();
    l.Descricao = q.FieldByName(QStringLiteral("DESCRICAO")).IsNull() ? QStringLiteral("Não Cadastrado")
                                                                      : lqCampo(q, "DESCRICAO");
    l.Valor = lqValor(q, "VALOR");
    r << l;
  }
  return r;
}

TRelatorioTarifasBanco::TResultado TRelatorioTarifasBanco::PImprime(const TFiltroTarifasBanco& filtro)
{
  // Read before BeginDoc, so an empty result returns with no document begun.
  const QList<TLinhaTarifaBanco> linhas = FLinhas(filtro);
  if (linhas.isEmpty()) return NadaEncontrado;
  m_rel.PageWidth = 120;
  m_rel.BeginDoc();
  return PImprimeLinhas(linhas);
}

// Expects BeginDoc to have been called, and calls EndDoc on both ways out. An empty list would
// print just the rule and zero totals; PImprime avoids that by returning earlier.
TRelatorioTarifasBanco::TResultado TRelatorioTarifasBanco::PImprimeLinhas(const QList<TLinhaTarifaBanco>& linhas)
{
  const auto texto = [&](const QString& t, int coluna, bool fimLinha = false) {
    m_rel.PrintText({}, t, coluna, fimLinha);
  };
  const auto valor = [](const QString& mascara, double v, int largura) {
    return FFormataValor(mascara, v).trimmed().rightJustified(largura);
  };
  double totalDocto = 0, totalTarifa = 0;
  int feitas = 0;
  for (const TLinhaTarifaBanco& l : linhas) {
    // An interrupted list gets the notice in place of the totals, which would cover just the rows
    // printed so far.
    if (Interromper && Interromper()) {
      texto(QString(), 0, true);
      texto(QString(), 0, true);
      texto(QStringLiteral("****** RELATÓRIO INTERROMPIDO PELO USUARIO ******"), 0, true);
      m_rel.EndDoc();
      return Interrompido;
    }
    texto(l.CodDocto, 0);
    texto(centraliza(l.TipoDocto, 4), 16);
    texto(l.CodCliente, 21);
    texto(QStringLiteral("-"), 29);
    texto(l.NomeCliente.left(18), 30);
    texto(valor(QStringLiteral("###,##0.00"), l.ValorDocto, 10), 50);
    texto(l.Data.toString(QStringLiteral("dd/MM/yyyy")), 61);
    texto(l.CodBanco, 72);
    texto(QStringLiteral("-"), 76);
    texto(l.NomeBanco, 77);
    texto(l.CodRetBan, 93);
    texto(QStringLiteral("-"), 94);
    texto(l.Descricao.left(12), 95);
    texto(valor(QStringLiteral("###,##0.00"), l.Valor, 10), 109, true);
    totalDocto += l.ValorDocto;
    totalTarifa += l.Valor;
    if (Progresso) Progresso(++feitas);
  }
  texto(QString(120, QLatin1Char('-')), 0, true);
  texto(QStringLiteral("Totais:"), 0);
  // Thirteen characters from column 47 end at column 59, just like the ten characters from column
  // 50 in the rows, so the document total lines up on the right with its values.
  texto(valor(QStringLiteral("##,###,##0.00"), totalDocto, 13), 47);
  texto(valor(QStringLiteral("##,###,##0.00"), totalTarifa, 13), 107, true);
  m_rel.NewPage();
  m_rel.EndDoc();
  return Impresso;
}
