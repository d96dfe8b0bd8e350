#include "receivables/bankreturn/URelatorioTarifasBanco.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "payables/comum/UApoioLiquidacao.h"
#include "reporting/textprint/UPrintFast.h"

namespace {

QDate inicio(const TFiltroTarifasBanco& f) { return f.DataIni.isValid() ? f.DataIni : QDate(1950, 1, 1); }
QDate fim(const TFiltroTarifasBanco& f) { return f.DataFim.isValid() ? f.DataFim : QDate(2999, 1, 1); }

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

void TRelatorioTarifasBanco::PConfiguraCabecalho(const TFiltroTarifasBanco& f, const QString& nomeEmpresa,
                                                 const QString& tituloJanela)
{
  THeaderData& h = m_rel.HeaderData;
  h.Title1 = QStringLiteral("RELAÇÃO DE TARIFAS BANCÁRIAS – COBRANÇA");
  h.Title2 = QStringLiteral("Período: ") + inicio(f).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") +
             fim(f).toString(QStringLiteral("dd/MM/yyyy"));
  h.Left2 = nomeEmpresa;
  h.Left3 = tituloJanela;
  h.ColHeader1 = QStringLiteral(
    "Documento,000;Tipo,016;Cliente,021;Vlr. Docto,050;Data,061;Banco,072;Tipo Retorno,093;Vr. Tarifa,109");
  m_rel.PageWidth = 120;
}

TRelatorioTarifasBanco::TResultado TRelatorioTarifasBanco::PImprime(const TFiltroTarifasBanco& filtro)
{
  // A filter longer than its column matches nothing.
  const TFiltroTarifasBanco& f = filtro;
  if (f.CodCliente.trimmed().size() > 8 || f.CodBanco.trimmed().size() > 4 || f.CodDocto.trimmed().size() > 15 ||
      f.TipoRetorno.trimmed().size() > 2)
    return NadaEncontrado;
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
  if (!f.CodCliente.trimmed().isEmpty()) sql += QStringLiteral(" AND D.CODCLIENTE = :CodCliente");
  if (!f.CodBanco.trimmed().isEmpty()) sql += QStringLiteral(" AND D.CODBANCO = :CodBanco");
  if (!f.CodDocto.trimmed().isEmpty()) sql += QStringLiteral(" AND D.CODDOCTO = :CodDocto");
  if (!f.TipoRetorno.trimmed().isEmpty()) sql += QStringLiteral(" AND D.CODRETBAN = :CodRetBan");
  TConsulta q(m_conexao);
  q.setSQL(sql);
  q.ParamByName(QStringLiteral("DataIni")).setAsDateTime(inicio(f).startOfDay());
  q.ParamByName(QStringLiteral("DataFim")).setAsDateTime(fim(f).startOfDay());
  if (!f.CodCliente.trimmed().isEmpty()) q.ParamByName(QStringLiteral("CodCliente")).setAsString(f.CodCliente.trimmed());
  if (!f.CodBanco.trimmed().isEmpty()) q.ParamByName(QStringLiteral("CodBanco")).setAsString(f.CodBanco.trimmed());
  if (!f.CodDocto.trimmed().isEmpty()) q.ParamByName(QStringLiteral("CodDocto")).setAsString(f.CodDocto.trimmed());
  if (!f.TipoRetorno.trimmed().isEmpty())
    q.ParamByName(QStringLiteral("CodRetBan")).setAsString(f.TipoRetorno.trimmed());
  q.Open();
  if (q.Eof()) return NadaEncontrado;

  m_rel.PageWidth = 120;
  m_rel.BeginDoc();
  const auto texto = [&](const QString& t, int coluna, bool fimLinha = false) {
    m_rel.PrintText({}, t, coluna, fimLinha);
  };
  const auto valor = [](const QString& mascara, double v, int largura) {
    return FFormataValor(mascara, v).trimmed().rightJustified(largura);
  };
  double totalDocto = 0, totalTarifa = 0;
  for (; !q.Eof(); q.Next()) {
    if (Interromper && Interromper()) {
      texto(QString(), 0, true);
      texto(QString(), 0, true);
      texto(QStringLiteral("****** RELATÓRIO INTERROMPIDO PELO USUARIO ******"), 0, true);
      m_rel.EndDoc();
      return Interrompido;
    }
    const QString nome = q.FieldByName(QStringLiteral("NOME")).IsNull() ? QStringLiteral("Não Identificado")
                                                                         : lqCampo(q, "NOME");
    const QString descricao = q.FieldByName(QStringLiteral("DESCRICAO")).IsNull() ? QStringLiteral("Não Cadastrado")
                                                                                  : lqCampo(q, "DESCRICAO");
    const double vlrDocto = lqValor(q, "VALORDOCTO");
    const double vlrTarifa = lqValor(q, "VALOR");
    texto(lqCampo(q, "CODDOCTO").trimmed(), 0);
    texto(centraliza(lqCampo(q, "TIPODOCTO"), 4), 16);
    texto(lqCampo(q, "CODCLIENTE").trimmed(), 21);
    texto(QStringLiteral("-"), 29);
    texto(nome.left(18), 30);
    texto(valor(QStringLiteral("###,##0.00"), vlrDocto, 10), 50);
    texto(lqDataCampo(q, "DATA").toString(QStringLiteral("dd/MM/yyyy")), 61);
    texto(lqCampo(q, "CODBANCO").trimmed(), 72);
    texto(QStringLiteral("-"), 76);
    texto(lqCampo(q, "NOMEBANCO").trimmed(), 77);
    texto(lqCampo(q, "CODRETBAN").trimmed(), 93);
    texto(QStringLiteral("-"), 94);
    texto(descricao.left(12), 95);
    texto(valor(QStringLiteral("###,##0.00"), vlrTarifa, 10), 109, true);
    totalDocto += vlrDocto;
    totalTarifa += vlrTarifa;
  }
  texto(QString(120, QLatin1Char('-')), 0, true);
  texto(QStringLiteral("Totais:"), 0);
  texto(valor(QStringLiteral("##,###,##0.00"), totalDocto, 13), 47);
  texto(valor(QStringLiteral("##,###,##0.00"), totalTarifa, 13), 107, true);
  m_rel.EndDoc();
  return Impresso;
}
