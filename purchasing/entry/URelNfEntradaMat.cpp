#include "purchasing/entry/URelNfEntradaMat.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UNumeros.h"
#include "reporting/textprint/UPrintFast.h"
#include <optional>
#include <vector>

namespace entmat {

namespace {

// The datasets a column may name: the entry itself and, read by its keys,
// its supplier, branch, operation and payment term. Each with its alias in
// the statement and the join that reaches it.
struct rne_Conjunto {
  const char* tabela;
  const char* apelido;
  const char* juncao;
};
const rne_Conjunto rne_conjuntos[] = {
  {"NFENTRCMAT", "N", ""},
  {"FORNECE", "F", "LEFT JOIN FORNECE F ON F.CODFORNEC = N.CODFORNEC"},
  {"FILIAIS", "E", "LEFT JOIN FILIAIS E ON E.CODEMPRESA = N.CODEMPRESA"},
  {"CDOPERC", "O", "LEFT JOIN CDOPERC O ON O.CODOPER = N.CODOPER"},
  {"CONDPAG", "P", "LEFT JOIN CONDPAG P ON P.CODPRAZO = N.CODPRAZO"},
};

QStringList rne_tabelas()
{
  QStringList r;
  for (const auto& c : rne_conjuntos) r << QString::fromLatin1(c.tabela);
  return r;
}

const rne_Conjunto* rne_conjunto(const QString& tabela)
{
  for (const auto& c : rne_conjuntos)
    if (tabela == QLatin1String(c.tabela)) return &c;
  return nullptr;
}

// PARCELA1 to PARCELA3 in any case: 1 to 3, else 0.
int rne_parcela(const QString& campo)
{
  const QString c = campo.trimmed().toUpper();
  if (c.size() == 8 && c.startsWith(QLatin1String("PARCELA")) && c.at(7) >= QLatin1Char('1') &&
      c.at(7) <= QLatin1Char('3'))
    return c.at(7).digitValue();
  return 0;
}

// The instalment's payable: the entry's own (branch, supplier, NUMORD and
// code), looked up only when the payment term has that instalment.
QString rne_parcelaSql(int parcela, const char* coluna)
{
  const QChar letra(QLatin1Char(char('A' + parcela - 1)));
  return QStringLiteral("(SELECT FIRST 1 D.%1 FROM DOCUPAG D WHERE D.NUMORD = N.NUMORD AND D.CODEMPRESA = "
                        "N.CODEMPRESA AND D.CODFORNEC = N.CODFORNEC AND D.CODDOCTO = RIGHT(TRIM(N.NUMERONF), 9) || "
                        "'-%2' AND COALESCE(P.PRAZO%3, 1) <> 0)")
    .arg(QString::fromLatin1(coluna), QString(letra), QString::number(parcela));
}

// A cell as the listing prints it: texts as they are, numbers as number
// texts, dates as dates.
QString rne_texto(const TConsulta& q, int i, TTipoCampo tipo)
{
  if (q.nulo(i)) return {};
  switch (tipo) {
  case TTipoCampo::ftString:
  case TTipoCampo::ftMemo: return q.texto(i);
  case TTipoCampo::ftInteger:
  case TTipoCampo::ftLargeint: return QString::number(q.inteiro64(i));
  case TTipoCampo::ftFloat: return QString::number(q.real(i), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
  case TTipoCampo::ftDateTime: return q.data(i).toString(QStringLiteral("dd/MM/yyyy"));
  default: return {};
  }
}

} // namespace

// Fragments placed as the print engine places them: blanks from the last
// fragment's column plus its length up to the new column, none when that is
// already passed.
TRelNfEntradaMat::TLinhaTexto::TLinhaTexto(QString& linha) : m_linha(linha) { m_linha.truncate(0); }

void TRelNfEntradaMat::TLinhaTexto::poe(const QString& texto, int coluna)
{
  if (coluna > m_coluna) m_linha.append(QString(coluna - m_coluna, QLatin1Char(' ')));
  m_linha += texto;
  m_coluna = coluna + int(texto.size());
}

QList<TColunaNfEntMat> TRelNfEntradaMat::FColunas(TConexaoBanco* conexao, bool selecionados)
{
  TConsulta q(conexao);
  q.SQL() << QStringLiteral("SELECT TABELA, CAMPO, DESCRICAO, MASCARA, TAMANHO, TOTALCOL FROM VARCOREL")
          << QStringLiteral("WHERE NOMEFORM = :PNOMEFORM")
          << (selecionados ? QStringLiteral("AND SELECIONADO = 'S'") : QStringLiteral("AND PADRAO = 'S'"))
          << QStringLiteral("ORDER BY ORDEM, ORDPAD");
  q.ParamByName(QStringLiteral("PNOMEFORM")).setAsString(QString::fromLatin1(kNomeForm));
  q.Open();
  const QStringList tabelas = rne_tabelas();
  QList<TColunaNfEntMat> r;
  for (; !q.Eof(); q.Next()) {
    TColunaNfEntMat c;
    c.Tabela = q.Fields(0).AsString().trimmed().toUpper();
    c.CampoDigitado = q.Fields(1).AsString().trimmed().left(15);
    c.Campo = c.CampoDigitado.toUpper();
    c.Descricao = q.Fields(2).AsString();
    c.Mascara = q.Fields(3).AsString().trimmed();
    c.Tamanho = q.Fields(4).AsInteger();
    c.Totaliza = q.Fields(5).AsString().trimmed() == QLatin1String("S");
    c.Parcela = rne_parcela(c.Campo);
    c.ComVencimento = c.Parcela > 0 && c.CampoDigitado == QStringLiteral("Parcela%1").arg(c.Parcela);
    const bool listavel = c.Parcela > 0 || c.Campo.isEmpty() ? tabelas.contains(c.Tabela)
                                                            : FColunaListavel(conexao, tabelas, c.Tabela, c.Campo);
    if (!listavel)
      throw EErro(QStringLiteral("A coluna \"%1\" da listagem de notas fiscais de entrada indica %2.%3, que não existe "
                                 "ou não pode ser listada.\rCorrija a configuração de consultas e relatórios.")
                    .arg(c.Descricao, c.Tabela, c.Campo));
    r.append(c);
  }
  return r;
}

QString TRelNfEntradaMat::FCabecalho(QList<TColunaNfEntMat>& colunas)
{
  QString texto;
  for (TColunaNfEntMat& c : colunas) {
    c.Inicio = int(texto.size());
    texto += c.Descricao;
    if (c.Parcela > 0) texto += QStringLiteral("/Vencimento");
    const int n = int(c.Descricao.size());
    texto += QString(c.Tamanho < n + 4 ? 2 : c.Tamanho - n + 3, QLatin1Char(' '));
  }
  return texto;
}

QString TRelNfEntradaMat::FSql(const TFiltroNfEntMat& filtro, const QList<TColunaNfEntMat>& colunas, bool contagem)
{
  QStringList campos{QStringLiteral("N.CODEMPRESA"), QStringLiteral("N.NUMERONF"), QStringLiteral("N.CODFORNEC")};
  QStringList juncoes;
  if (contagem) campos = QStringList{QStringLiteral("COUNT(*)")};
  const auto junta = [&juncoes](const rne_Conjunto* c) {
    const QString j = QString::fromLatin1(c->juncao);
    if (!j.isEmpty() && !juncoes.contains(j)) juncoes << j;
  };
  for (int i = 0; i < colunas.size() && !contagem; ++i) {
    const TColunaNfEntMat& c = colunas[i];
    if (c.Campo.isEmpty()) continue;
    if (c.Parcela > 0) {
      junta(rne_conjunto(QStringLiteral("CONDPAG")));
      campos << rne_parcelaSql(c.Parcela, "VALORDOCTO") + QStringLiteral(" AS C%1").arg(i)
             << rne_parcelaSql(c.Parcela, "DT_VENCIMENTO") + QStringLiteral(" AS V%1").arg(i);
      continue;
    }
    const rne_Conjunto* conjunto = rne_conjunto(c.Tabela);
    if (!conjunto) throw EErro(QStringLiteral("A coluna \"%1\" não pode ser listada.").arg(c.Descricao));
    junta(conjunto);
    // The field was checked against the table's own columns.
    campos << QStringLiteral("%1.%2 AS C%3").arg(QLatin1String(conjunto->apelido), c.Campo).arg(i);
  }
  QStringList sql{QStringLiteral("SELECT ") + campos.join(QStringLiteral(", ")), QStringLiteral("FROM NFENTRCMAT N")};
  sql << juncoes;
  sql << QStringLiteral("WHERE (N.CODEMPRESA BETWEEN :CODEMPRESA1 AND :CODEMPRESA2)");
  if (!filtro.CodFornec.isEmpty()) sql << QStringLiteral("AND (N.CODFORNEC = :PCODFORNEC)");
  if (filtro.EmissaoIni.isValid() && filtro.EmissaoFim.isValid())
    sql << QStringLiteral("AND (N.DT_EMISSAO BETWEEN :DATAINI AND :DATAFIM)");
  if (filtro.EntradaIni.isValid() && filtro.EntradaFim.isValid())
    sql << QStringLiteral("AND (N.DT_ENTRADA BETWEEN :DATA1INI AND :DATA1FIM)");
  if (!filtro.Operacoes.isEmpty()) {
    QStringList marcas;
    for (int i = 0; i < filtro.Operacoes.size(); ++i) marcas << QStringLiteral(":POPER%1").arg(i);
    sql << QStringLiteral("AND (N.CODOPER IN (") + marcas.join(QStringLiteral(", ")) + QStringLiteral("))");
  }
  if (!contagem) sql << QStringLiteral("ORDER BY N.CODEMPRESA, N.NUMERONF, N.CODFORNEC");
  return sql.join(QLatin1Char('\n'));
}

int TRelNfEntradaMat::FQuantidade(TConexaoBanco* conexao, const TFiltroNfEntMat& filtro)
{
  TConsulta q(conexao);
  PAbre(q, filtro, {}, true);
  return q.Fields(0).AsInteger();
}

void TRelNfEntradaMat::PAbre(TConsulta& q, const TFiltroNfEntMat& filtro, const QList<TColunaNfEntMat>& colunas,
                             bool contagem)
{
  q.setSQL(FSql(filtro, colunas, contagem));
  // Codes as long as their columns: branch 2, supplier 6, operation 3.
  q.ParamByName(QStringLiteral("CODEMPRESA1")).setAsString(filtro.CodEmpresa1.left(2));
  q.ParamByName(QStringLiteral("CODEMPRESA2")).setAsString(filtro.CodEmpresa2.left(2));
  if (!filtro.CodFornec.isEmpty()) q.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(filtro.CodFornec.left(6));
  const auto data = [&q](const char* nome, const QDate& d) {
    q.ParamByName(QString::fromLatin1(nome)).setAsDateTime(d.startOfDay());
  };
  if (filtro.EmissaoIni.isValid() && filtro.EmissaoFim.isValid()) {
    data("DATAINI", filtro.EmissaoIni);
    data("DATAFIM", filtro.EmissaoFim);
  }
  if (filtro.EntradaIni.isValid() && filtro.EntradaFim.isValid()) {
    data("DATA1INI", filtro.EntradaIni);
    data("DATA1FIM", filtro.EntradaFim);
  }
  for (int i = 0; i < filtro.Operacoes.size(); ++i)
    q.ParamByName(QStringLiteral("POPER%1").arg(i)).setAsString(filtro.Operacoes[i].left(3));
  q.Open();
}

TRelNfEntradaMat::TRelNfEntradaMat(TConexaoBanco* conexao, TPrintFast* motor, QList<TColunaNfEntMat> colunas,
                                   bool analitico)
    : m_conexao(conexao), m_motor(motor), m_colunas(std::move(colunas)), m_analitico(analitico)
{
  m_cabecalho = FCabecalho(m_colunas);
  for (const TColunaNfEntMat& c : std::as_const(m_colunas)) m_totaliza = m_totaliza || c.Totaliza;
  m_totais = QList<double>(m_colunas.size(), 0.0);
  for (const TColunaNfEntMat& c : std::as_const(m_colunas)) {
    m_mascaras.emplace_back();
    if (c.Totaliza) m_mascaras.back().emplace(c.Mascara);
  }
}

TRelNfEntradaMat::~TRelNfEntradaMat() = default;

void TRelNfEntradaMat::PPreparaMotor(const TTextosNfEntMat& t)
{
  TPrintFast* m = m_motor;
  m->PageHeader = true;
  THeaderData& h = m->HeaderData;
  h.Title1 = m_analitico ? QStringLiteral(" Relatorio de Notas Fiscais de Entrada (* Analitico *)")
                         : QStringLiteral(" Relatorio de Notas Fiscais de Entrada (* Sintetico *)");
  h.Right2 = QStringLiteral(" Data de Emissao ") + t.EmissaoIni + QStringLiteral(" a ") + t.EmissaoFim +
             QStringLiteral(" ** ") + QStringLiteral("Data de Entrada ") + t.EntradaIni + QStringLiteral(" a ") +
             t.EntradaFim;
  h.Left2 = t.NomeFilial;
  h.Left3 = t.Sistema;
  h.ColHeader1 = m_cabecalho + QStringLiteral(",000");
  h.ColHeader2 = m_analitico ? QStringLiteral("Material,002;Quant.,038;Preco,048;Desc.,058;Total,068") : QString();
  m->PageWidth = m_cabecalho.size() > 79 ? int(m_cabecalho.size()) : 80;
}

int TRelNfEntradaMat::PImprime(TConsulta& entradas, const std::function<void()>& passo)
{
  m_indice.clear();
  m_indiceVenc.clear();
  for (int i = 0; i < m_colunas.size(); ++i) {
    const TCampo* valor = entradas.FindField(QStringLiteral("C%1").arg(i));
    const TCampo* venc = entradas.FindField(QStringLiteral("V%1").arg(i));
    m_indice << (valor ? valor->Index() : -1);
    m_indiceVenc << (venc ? venc->Index() : -1);
  }
  int n = 0;
  for (; !entradas.Eof(); entradas.Next()) {
    PImprimeEntrada(entradas);
    ++n;
    if (passo) passo();
  }
  if (m_totaliza) PImprimeTotais();
  return n;
}

void TRelNfEntradaMat::PImprimeEntrada(TConsulta& q)
{
  static const TMascaraValor valor(QString::fromLatin1(kMascaraValor));
  // The line is put together as the engine places fragments (blanks up to a
  // column not yet reached, else the text right after) and written at once.
  TLinhaTexto l(m_linha);
  for (int i = 0; i < m_colunas.size(); ++i) {
    const TColunaNfEntMat& c = m_colunas[i];
    const int indice = m_indice[i];
    if (c.Campo.isEmpty()) continue; // a column without a field prints nothing
    QString texto;
    double numero = 0;
    QDate vencimento;
    if (indice >= 0 && !q.nulo(indice)) {
      if (c.Parcela > 0) {
        numero = q.real(indice);
        texto = valor.formata(numero);
        if (m_indiceVenc[i] >= 0 && !q.nulo(m_indiceVenc[i])) vencimento = q.data(m_indiceVenc[i]);
      } else {
        const TTipoCampo tipo = q.Fields(indice).DataType();
        texto = rne_texto(q, indice, tipo);
        numero = tipo == TTipoCampo::ftFloat ? q.real(indice)
                 : tipo == TTipoCampo::ftInteger || tipo == TTipoCampo::ftLargeint ? double(q.inteiro64(indice))
                                                                                    : 0;
        if (c.Totaliza && tipo == TTipoCampo::ftString) {
          try {
            numero = FTextoParaValor(texto);
          } catch (const EConversao&) {
            numero = 0;
          }
        }
      }
    }
    if (!c.Totaliza) {
      l.poe(texto.left(25), c.Inicio);
      if (c.ComVencimento && !texto.isEmpty())
        l.poe(vencimento.isValid() ? vencimento.toString(QStringLiteral("dd/MM/yyyy")) : QString(), c.Inicio + 11);
    } else {
      // A totalled column without a value (an instalment the entry does not have) stays empty.
      l.poe(texto.isEmpty() ? QString() : m_mascaras[size_t(i)]->formata(numero), c.Inicio);
      m_totais[i] += numero;
    }
  }
  m_motor->PrintText({}, m_linha, 0, true);
  if (m_analitico) PImprimeMateriais(q);
}

void TRelNfEntradaMat::PImprimeMateriais(TConsulta& q)
{
  static const TMascaraValor mascara(QString::fromLatin1(kMascaraValor));
  m_motor->PrintText({}, QString(), 0, true);
  if (!m_materiais) {
    m_materiais = std::make_unique<TConsulta>(m_conexao);
    m_materiais->setSQL(QStringLiteral(
      "SELECT NI.CODMAT, MA.DESCRICAO, NI.QUANTIDADE, NI.PRECONF, NI.DESCVLR FROM NFENTRIMAT NI "
      "LEFT JOIN MATERIAIS MA ON MA.CODMAT = NI.CODMAT "
      "WHERE NI.CODEMPRESA = :PCODEMPRESA AND NI.NUMERONF = :PNUMERONF AND NI.CODFORNEC = :PCODFORNEC"));
    m_materiais->setSomenteAvante(true);
  }
  TConsulta& m = *m_materiais;
  m.ParamByName(QStringLiteral("PCODEMPRESA")).setAsString(q.texto(0));
  m.ParamByName(QStringLiteral("PNUMERONF")).setAsString(q.texto(1));
  m.ParamByName(QStringLiteral("PCODFORNEC")).setAsString(q.texto(2));
  m.Open();
  for (; !m.Eof(); m.Next()) {
    const double quantidade = m.real(2), preco = m.real(3), desconto = m.real(4);
    TLinhaTexto l(m_linha);
    l.poe(m.texto(0), 2);
    l.poe(m.texto(1).left(26), 10);
    l.poe(mascara.formata(quantidade), 38);
    l.poe(mascara.formata(preco), 48);
    l.poe(mascara.formata(desconto), 58);
    l.poe(mascara.formata((preco - desconto) * quantidade), 68);
    m_motor->PrintText({}, m_linha, 0, true);
  }
  m.Close();
  m_motor->PrintText({}, QString(), 0, true);
  m_motor->PrintText({}, QString(), 0, true);
}

void TRelNfEntradaMat::PImprimeTotais()
{
  m_motor->PrintText({}, TPrintFast::ReplicateChar(QLatin1Char('-'), m_motor->PageWidth), 0, true);
  m_motor->PrintText({}, QStringLiteral("Totalizacao --->>"), 0, false);
  for (int i = 0; i < m_colunas.size(); ++i)
    if (m_colunas[i].Totaliza)
      m_motor->PrintText({}, m_mascaras[size_t(i)]->formata(m_totais[i]), m_colunas[i].Inicio, false);
  m_motor->PrintText({}, QString(), 0, true);
}

} // namespace entmat
