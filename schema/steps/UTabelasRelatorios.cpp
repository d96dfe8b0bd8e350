#include "schema/steps/UTabelasRelatorios.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/mensagens/UMessageUtil.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UColunasPasso.h"
#include <QFile>
#include <QHash>
#include <QSet>

static void rel_iniciaRecursos() { Q_INIT_RESOURCE(banco); }

const QList<TParteDicionarioRelatorios>& FPartesDicionarioRelatorios()
{
  static const QList<TParteDicionarioRelatorios> partes = {
    {"PREENCHENDO TABELA AUTO_CAMPOS", "GREL_AUTO_CAMPOS", PPreencheAutoCampos},
    {"PREENCHENDO TABELA AUTO_FILTROS", "GREL_AUTO_FILTROS", PPreencheAutoFiltros},
    {"PREENCHENDO TABELA AUTO_RELACAO", "GREL_AUTO_RELACAO", PPreencheAutoRelacao},
    {"PREENCHENDO TABELA CAMPOS", "GREL_CAMPOS", PPreencheCampos},
    {"PREENCHENDO TABELA TABELAS", "GREL_TABELAS", PPreencheTabelas},
  };
  return partes;
}

namespace {

int rel_colunasChave(const QString& tabela)
{
  static const QHash<QString, int> chaves = {{"GREL_AUTO_CAMPOS", 4}, {"GREL_AUTO_FILTROS", 1},
                                             {"GREL_AUTO_RELACAO", 2}, {"GREL_CAMPOS", 2}, {"GREL_TABELAS", 1}};
  return chaves.value(tabela.toUpper(), 0);
}

QString rel_juntaChave(const QStringList& valores, int n)
{
  return QStringList(valores.mid(0, n)).join(QChar(0x1f));
}

} // namespace

TLinhasDicionarioRelatorios FLinhasDicionarioRelatorios(const QString& tabela)
{
  rel_iniciaRecursos();
  TLinhasDicionarioRelatorios r;
  r.colunasChave = rel_colunasChave(tabela);
  QFile f(QStringLiteral(":/banco/") + tabela.toUpper() + QStringLiteral(".tsv"));
  if (r.colunasChave == 0 || !f.open(QIODevice::ReadOnly))
    throw EErro(QStringLiteral("Tabela do dicionário de relatórios desconhecida: ") + tabela);
  const QStringList linhas = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  r.colunas = linhas.value(0).split(QLatin1Char('\t'));
  for (qsizetype i = 1; i < linhas.size(); ++i) {
    QStringList valores = linhas[i].split(QLatin1Char('\t'));
    if (valores.size() != r.colunas.size())
      throw EErro(QStringLiteral("Linha %1 de %2 com %3 valores para %4 colunas.")
                    .arg(i + 1).arg(tabela).arg(valores.size()).arg(r.colunas.size()));
    for (QString& v : valores)
      if (v == QLatin1String("\\N")) v = QString();
    r.linhas << valores;
  }
  return r;
}

int FPreencheDicionarioRelatorios(TUtilsAtualizaBD& m, const QString& tabela)
{
  const TLinhasDicionarioRelatorios dados = FLinhasDicionarioRelatorios(tabela);
  // The keys the table holds already.
  QSet<QString> chaves;
  m.PIniciaTransacao(1);
  {
    TConsulta q(m.conexao());
    q.setSQL("SELECT " + QStringList(dados.colunas.mid(0, dados.colunasChave)).join(QStringLiteral(", ")) + " FROM " +
             tabela);
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) {
      QStringList chave;
      for (int i = 0; i < dados.colunasChave; ++i) chave << q.Fields(i).AsString().trimmed();
      chaves.insert(rel_juntaChave(chave, dados.colunasChave));
    }
  }
  QStringList parametros;
  for (int i = 0; i < dados.colunas.size(); ++i) parametros << QStringLiteral(":P%1").arg(i);
  TConsulta insere(m.conexao());
  insere.setSQL("INSERT INTO " + tabela + " (" + dados.colunas.join(QStringLiteral(", ")) + ") VALUES (" +
                parametros.join(QStringLiteral(", ")) + ")");
  int escritas = 0;
  for (const QStringList& linha : dados.linhas) {
    if (chaves.contains(rel_juntaChave(linha, dados.colunasChave))) continue;
    for (int i = 0; i < dados.colunas.size(); ++i) {
      TParametro& p = insere.ParamByName(QStringLiteral("P%1").arg(i));
      if (dados.colunas[i] == QLatin1String("CODFILTRO")) p.setAsInteger(linha[i].toInt());
      else {
        p.setAsString(linha[i]);
        if (linha[i].isNull()) p.Clear();
      }
    }
    // Each row is committed on its own: those before a failure stay.
    try {
      m.PIniciaTransacao(1);
      insere.ExecSQL();
      m.PConfirmaTransacao(1);
    } catch (const EErro& e) {
      try {
        m.PCancelaTransacao(1);
      } catch (const EErro&) {
      }
      m.PReportaErro("fbAtualizaDados/INSERT TAB:" + tabela, "Exceção: " + e.mensagem());
      throw;
    }
    ++escritas;
  }
  return escritas;
}

void PAtualizaTabelasRelatorios(TAtualizaBaseDados& m, const QString&, bool)
{
  // GREL_FUNCOES keys its functions by a CHAR16, which older databases may
  // lack.
  m.fbAtualizaEstruturaDominio(QStringLiteral("CHAR16"), QStringLiteral("CHAR(16)"));
  PGaranteColunas(m, "GREL_TABELAS", {"TABELA CHAR30 NN", "DESCRICAO VARCHAR60", "AJUDA BLOB50"});
  PGaranteColunas(m, "GREL_CAMPOS", {"TABELA CHAR30 NN", "CAMPO CHAR30 NN", "DESCRICAO VARCHAR60", "AJUDA BLOB50"});
  PGaranteColunas(m, "GREL_AUTO_RELACAO", {"TABELA1 CHAR30 NN", "TABELA2 CHAR80 NN", "RELACAO VARCHAR250", "DESCRICAO VARCHAR60"});
  PGaranteColunas(m, "GREL_AUTO_CAMPOS", {"TABELA CHAR30 NN", "CAMPO CHAR30 NN", "TABELARELAC CHAR30 NN", "CAMPORELAC CHAR30 NN", "RELACAO VARCHAR250", "DESCRICAO VARCHAR60", "AJUDA BLOB50"});
  PGaranteColunas(m, "GREL_AUTO_FILTROS", {"CODFILTRO INTEIRO NN", "TABELA VARCHAR60", "CONDICAO VARCHAR250", "DESCRICAO VARCHAR60", "TABELARELAC VARCHAR30", "RELACAO VARCHAR250", "AJUDA BLOB50"});
  PGaranteColunas(m, "GREL_QUERY", {"CODQUERY INTEIRO NN", "QUERYMANUAL VARCHAR1", "QUERYOCULTO VARCHAR1", "DESCRICAO VARCHAR60", "TABELAPRINCIPAL VARCHAR30", "QUERY BLOB50", "USUARIO VARCHAR10"});
  PGaranteColunas(m, "GREL_QUERY_TABELAS", {"CODQUERY INTEIRO NN", "CODTABELA INTEIRO NN", "OBRIGATORIO VARCHAR1", "TABELA VARCHAR30", "RELACAO VARCHAR250", "LABEL VARCHAR20"});
  PGaranteColunas(m, "GREL_QUERY_CAMPOS", {"CODQUERY INTEIRO NN", "CODCAMPO INTEIRO NN", "TABELA VARCHAR30", "CAMPO VARCHAR30", "NOME VARCHAR20", "OPERACAO VARCHAR1", "MASCARA VARCHAR30", "TIPO VARCHAR1"});
  PGaranteColunas(m, "GREL_QUERY_FILTROS", {"CODQUERY INTEIRO NN", "CODFILTRO INTEIRO NN", "RAMO INTEIRO", "PREDEF INTEIRO", "TIPORELACAO VARCHAR2", "CAMPOTABELA VARCHAR50", "TIPOFILTRO INTEIRO", "TIPOPARAM1 INTEIRO", "PARAMETRO1 VARCHAR50", "TIPOPARAM2 INTEIRO", "PARAMETRO2 VARCHAR50", "DESCRICAO VARCHAR250"});
  PGaranteColunas(m, "GREL_QUERY_ORDEM", {"CODQUERY INTEIRO NN", "NUMORDEM INTEIRO NN", "TABELA VARCHAR30", "CAMPO VARCHAR30", "ORDENACAO VARCHAR1"});
  PGaranteColunas(m, "GREL_QUERY_PARAM", {"CODQUERY INTEIRO NN", "PARAMETRO CHAR20 NN", "SEQUENCIA INTEIRO", "TIPOPARAM VARCHAR1", "TAMANHO INTEIRO", "DESCRICAO VARCHAR60", "TABELALOOKUP VARCHAR30", "CHAVELOOKUP VARCHAR30", "CAMPOLISTAGEM VARCHAR30"});
  PGaranteColunas(m, "GREL_FUNCOES", {"NOMEFUNCAO CHAR16 NN", "TIPOPARAM VARCHAR20", "FORMULA BLOB50", "DESCRICAO BLOB50"});
  PGaranteColunas(m, "GREL_LAYOUTS", {"CODLAYOUT INTEIRO NN", "DESCRICAO VARCHAR60", "LINHASPAGINA INTEIRO", "COLUNASPAGINA INTEIRO", "USUARIO VARCHAR10"});
  PGaranteColunas(m, "GREL_LAYOUTS_QUERIES", {"CODLAYOUT INTEIRO NN", "ABREVQUERY CHAR20 NN", "CODQUERY NUMERICO"});
  PGaranteColunas(m, "GREL_LAYOUTS_FILTROS", {"CODLAYOUT INTEIRO NN", "ABREVQUERY CHAR20 NN", "CODFILTRO INTEIRO NN", "RAMO INTEIRO", "PREDEF INTEIRO", "TIPORELACAO VARCHAR2", "CAMPOTABELA VARCHAR50", "TIPOFILTRO INTEIRO", "TIPOPARAM1 INTEIRO", "PARAMETRO1 VARCHAR50", "TIPOPARAM2 INTEIRO", "PARAMETRO2 VARCHAR50", "DESCRICAO VARCHAR250"});
  PGaranteColunas(m, "GREL_LAYOUTS_PARAM", {"CODLAYOUT INTEIRO NN", "PARAMETRO CHAR20 NN", "SEQUENCIA INTEIRO", "TIPOPARAM VARCHAR1", "TAMANHO INTEIRO", "DESCRICAO VARCHAR60", "TABELALOOKUP VARCHAR20", "CHAVELOOKUP VARCHAR20", "CAMPOLISTAGEM VARCHAR20"});
  PGaranteColunas(m, "GREL_LAYOUTS_BANDAS", {"CODLAYOUT INTEIRO NN", "CODBANDA INTEIRO NN", "CODBANDAPAI INTEIRO", "TIPOBANDA INTEIRO", "IMPRIME VARCHAR1", "ALTURABANDA INTEIRO", "BORDASUP INTEIRO", "BORDAINF INTEIRO"});
  PGaranteColunas(m, "GREL_LAYOUTS_BANDAS_CAMPOS", {"CODLAYOUT INTEIRO NN", "CODBANDA INTEIRO NN", "CODCAMPO INTEIRO NN", "ABREVQUERY VARCHAR20", "CAMPO BLOB50", "OPERACAO VARCHAR1", "TIPO VARCHAR1", "MASCARA VARCHAR30", "LINHA INTEIRO", "COLUNA INTEIRO", "ALTURA INTEIRO", "LARGURA INTEIRO", "ALINHAMENTO VARCHAR1"});
  PGaranteColunas(m, "GREL_LAYOUTS_BANDAS_AGRUP", {"CODLAYOUT INTEIRO NN", "CODBANDA INTEIRO NN", "CODAGRUP INTEIRO NN", "FORMULA BLOB50"});
  PGaranteColunas(m, "GREL_AGRUP", {"CODAGRUP INTEIRO NN", "DESCRICAO VARCHAR60", "QUERYPRINCIPAL INTEIRO", "USUARIO VARCHAR10"});
  PGaranteColunas(m, "GREL_AGRUP_QUERIES", {"CODAGRUP INTEIRO NN", "ORDEMQUERY INTEIRO NN", "OBRIGATORIO VARCHAR1", "CODQUERY INTEIRO", "RELACAO VARCHAR250", "ABREVQUERY VARCHAR20"});
  PGaranteColunas(m, "GREL_AGRUP_CAMPOS", {"CODAGRUP INTEIRO NN", "ORDEMCAMPO INTEIRO NN", "ABREVQUERY VARCHAR20", "CAMPO BLOB50", "OPERACAO VARCHAR1", "TIPO VARCHAR1", "MASCARA VARCHAR30", "TAMANHO INTEIRO", "NOMECAMPO VARCHAR20"});
  PGaranteColunas(m, "GREL_AGRUP_FILTROS", {"CODAGRUP INTEIRO", "ABREVQUERY CHAR20", "CODFILTRO INTEIRO", "RAMO INTEIRO", "PREDEF INTEIRO", "TIPORELACAO VARCHAR2", "CAMPOTABELA VARCHAR50", "TIPOFILTRO INTEIRO", "TIPOPARAM1 INTEIRO", "PARAMETRO1 VARCHAR50", "TIPOPARAM2 INTEIRO", "PARAMETRO2 VARCHAR50", "DESCRICAO VARCHAR250"});
  PGaranteColunas(m, "GREL_AGRUP_PARAM", {"CODAGRUP INTEIRO NN", "PARAMETRO CHAR20 NN", "SEQUENCIA INTEIRO", "TIPOPARAM VARCHAR1", "TAMANHO INTEIRO", "DESCRICAO VARCHAR60", "TABELALOOKUP VARCHAR30", "CHAVELOOKUP VARCHAR30", "CAMPOLISTAGEM VARCHAR30"});
  PGaranteChave(m, "GREL_TABELAS", "PK_GREL_TABELAS", "TABELA");
  PGaranteChave(m, "GREL_CAMPOS", "PK_GREL_CAMPOS", "TABELA,CAMPO");
  PGaranteChave(m, "GREL_AUTO_RELACAO", "PK_GREL_AUTO_RELACAO", "TABELA1,TABELA2");
  PGaranteChave(m, "GREL_AUTO_CAMPOS", "PK_GREL_AUTO_CAMPOS", "TABELA,CAMPO,TABELARELAC,CAMPORELAC");
  PGaranteChave(m, "GREL_AUTO_FILTROS", "PK_GREL_AUTO_FILTROS", "CODFILTRO");
  PGaranteChave(m, "GREL_QUERY", "PK_GREL_QUERY", "CODQUERY");
  PGaranteChave(m, "GREL_QUERY_TABELAS", "PK_GREL_QUERY_TABELAS", "CODQUERY,CODTABELA");
  PGaranteChave(m, "GREL_QUERY_CAMPOS", "PK_GREL_QUERY_CAMPO", "CODQUERY,CODCAMPO");
  PGaranteChave(m, "GREL_QUERY_FILTROS", "PK_GREL_QUERY_FILTROS", "CODQUERY,CODFILTRO");
  PGaranteChave(m, "GREL_QUERY_ORDEM", "PK_GREL_QUERY_ORDEM", "CODQUERY,NUMORDEM");
  PGaranteChave(m, "GREL_QUERY_PARAM", "PK_GREL_QUERY_PARAM", "CODQUERY,PARAMETRO");
  PGaranteChave(m, "GREL_FUNCOES", "PK_GREL_FUNCOES", "NOMEFUNCAO");
  PGaranteChave(m, "GREL_LAYOUTS", "PK_GREL_LAYOUTS", "CODLAYOUT");
  PGaranteChave(m, "GREL_LAYOUTS_QUERIES", "PK_GREL_LAYOUTS_QUERIES", "CODLAYOUT,ABREVQUERY");
  PGaranteChave(m, "GREL_LAYOUTS_FILTROS", "PK_GREL_LAYOUTS_FILTROS", "CODLAYOUT,ABREVQUERY,CODFILTRO");
  PGaranteChave(m, "GREL_LAYOUTS_PARAM", "PK_GREL_LAYOUTS_PARAM", "CODLAYOUT,PARAMETRO");
  PGaranteChave(m, "GREL_LAYOUTS_BANDAS", "PK_GREL_LAYOUTS_BANDAS", "CODLAYOUT,CODBANDA");
  PGaranteChave(m, "GREL_LAYOUTS_BANDAS_CAMPOS", "PK_GREL_LAYOUTS_BANDAS_CAMPOS", "CODLAYOUT,CODBANDA,CODCAMPO");
  PGaranteChave(m, "GREL_LAYOUTS_BANDAS_AGRUP", "PK_GREL_LAYOUTS_BANDAS_AGRUP", "CODLAYOUT,CODBANDA,CODAGRUP");
  PGaranteChave(m, "GREL_AGRUP", "PK_GREL_AGRUP", "CODAGRUP");
  PGaranteChave(m, "GREL_AGRUP_QUERIES", "PK_GREL_AGRUP_QUERIES", "CODAGRUP,ORDEMQUERY");
  PGaranteChave(m, "GREL_AGRUP_CAMPOS", "PK_GREL_AGRUP_CAMPOS", "CODAGRUP,ORDEMCAMPO");
  PGaranteChave(m, "GREL_AGRUP_FILTROS", "PK_GREL_AGRUP_FILTROS", "CODAGRUP,ABREVQUERY,CODFILTRO");
  PGaranteChave(m, "GREL_AGRUP_PARAM", "PK_GREL_AGRUP_PARAM", "CODAGRUP,PARAMETRO");
  // The report-design dictionary, part by part, each recorded on its own.
  for (const TParteDicionarioRelatorios& parte : FPartesDicionarioRelatorios()) {
    const QString nomeParte = QString::fromLatin1(parte.nome);
    if (m.FScriptPendente(nomeParte)) parte.rotina(m, nomeParte, true);
    m.PIniciaTransacao(1);
  }
}

namespace {

// A part that cannot complete is shown, keeps the rows it wrote and stays
// pending (its failure is in the error list, so the step stays pending too)
// for the next update to complete it.
void rel_preenche(TAtualizaBaseDados& m, const char* tabela, const QString& nome, bool grava)
{
  m.PInformaProgresso(nome, 0);
  const int errosAntes = m.FQuantidadeErros();
  try {
    m.PIniciaTransacao(1);
    FPreencheDicionarioRelatorios(m, QString::fromLatin1(tabela));
    m.PGravaScript(nome, grava);
  } catch (const EErro& e) {
    try {
      m.PCancelaTransacao(1);
    } catch (const EErro&) {
    }
    if (m.FQuantidadeErros() == errosAntes) m.PReportaErro(nome, "Exceção: " + e.mensagem());
    TMessageUtil::FInformacao("Erro :" + e.mensagem());
  }
}

} // namespace

void PPreencheAutoCampos(TAtualizaBaseDados& m, const QString& nome, bool grava)
{
  rel_preenche(m, "GREL_AUTO_CAMPOS", nome, grava);
}

void PPreencheAutoFiltros(TAtualizaBaseDados& m, const QString& nome, bool grava)
{
  rel_preenche(m, "GREL_AUTO_FILTROS", nome, grava);
}

void PPreencheAutoRelacao(TAtualizaBaseDados& m, const QString& nome, bool grava)
{
  rel_preenche(m, "GREL_AUTO_RELACAO", nome, grava);
}

void PPreencheCampos(TAtualizaBaseDados& m, const QString& nome, bool grava)
{
  rel_preenche(m, "GREL_CAMPOS", nome, grava);
}

void PPreencheTabelas(TAtualizaBaseDados& m, const QString& nome, bool grava)
{
  rel_preenche(m, "GREL_TABELAS", nome, grava);
}
