#include "schema/steps/UPassosBanco1311.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/UAtualizacaoBaseDados.h"
#include "schema/UDicionarioDados.h"
#include "schema/UEstadosGuardados.h"
#include "schema/UGenPDV.h"
#include "schema/steps/UColunasPasso.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UParametrosNFe.h"
#include "schema/steps/UPassosBanco1407.h"
#include "schema/steps/UPassosEcf.h"
#include <QFile>
#include <QRegularExpression>

static void b1311_iniciaRecursos() { Q_INIT_RESOURCE(codigos); }

QList<TLinhaCodigo> FLinhasTabelaCodigos(const QString& tabela)
{
  b1311_iniciaRecursos();
  QFile f(QStringLiteral(":/codigos/TABELASCODIGOS.tsv"));
  if (!f.open(QIODevice::ReadOnly)) throw EErro(QStringLiteral("Tabela de códigos ilegível: ") + f.fileName());
  QList<TLinhaCodigo> r;
  for (const QString& linha : QString::fromUtf8(f.readAll()).split('\n')) {
    if (linha.isEmpty() || linha.startsWith('#')) continue;
    const QStringList p = linha.split('\t');
    if (p.size() >= 2 && p[0] == tabela) r.append({p[1], p.value(2)});
  }
  return r;
}

QString FExtraiValorTag(const QString& abre, const QString& fecha, const QString& texto)
{
  const qsizetype inicio = texto.indexOf(abre);
  if (inicio < 0) return {};
  const qsizetype fim = texto.indexOf(fecha, inicio + abre.size());
  if (fim < 0) return {};
  return texto.mid(inicio + abre.size(), fim - inicio - abre.size());
}

QDateTime FConverteDataHoraXML(const QString& texto)
{
  static const QRegularExpression forma(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})"));
  const auto casa = forma.match(texto.trimmed());
  if (!casa.hasMatch()) return {};
  const QDate dia(casa.captured(1).toInt(), casa.captured(2).toInt(), casa.captured(3).toInt());
  const QTime hora(casa.captured(4).toInt(), casa.captured(5).toInt(), casa.captured(6).toInt());
  if (!dia.isValid() || !hora.isValid()) return {};
  return QDateTime(dia, hora);
}

namespace {

bool b1311_tabela(TUtilsAtualizaBD& m, const char* tabela)
{
  return m.FVerificaExiste({}, QString::fromLatin1(tabela), tvTabela);
}

// Columns of a table an earlier step makes for a module of its own: where
// the database does not have the table nothing is made up for it.
void b1311_seHouver(TUtilsAtualizaBD& m, const char* tabela, std::initializer_list<const char*> colunas)
{
  if (b1311_tabela(m, tabela)) PGaranteColunasNovas(m, QString::fromLatin1(tabela), colunas);
}

void b1311_colunas(TUtilsAtualizaBD& m, const char* tabela, std::initializer_list<const char*> colunas)
{
  PGaranteColunasNovas(m, QString::fromLatin1(tabela), colunas);
}

// The columns of the table's primary key, in order ("A,B"); empty without one.
QString b1311_camposChave(TUtilsAtualizaBD& m, const QString& tabela)
{
  TConsulta q(m.conexao());
  // An outer join, so that the table's constraints are read first (see
  // FCamposChavePrimaria).
  q.setSQL(QStringLiteral("SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC "
                          "LEFT JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME "
                          "WHERE RC.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' AND RC.RDB$RELATION_NAME = :TABELA "
                          "AND S.RDB$INDEX_NAME IS NOT NULL ORDER BY S.RDB$FIELD_POSITION"));
  q.ParamByName(QStringLiteral("TABELA")).setAsString(tabela.toUpper());
  q.Open();
  QStringList r;
  for (q.First(); !q.Eof(); q.Next()) r << q.Fields(0).AsString();
  return r.join(',');
}

// The primary key the data dictionary gives the table ("A,B"; empty when the
// dictionary has no key for it or cannot be read).
QString b1311_chaveNoDicionario(const QString& tabela)
{
  static QHash<QString, QString> chaves;
  static quint64 lida = 0;
  quint64 geracao = 0;
  const dicionario::TXMLDicionarioDeDadosType dic = TAtualizacaoBaseDados::FDicionarioSeHouver(geracao);
  if (geracao != lida) {
    lida = geracao;
    chaves.clear();
    if (geracao != 0)
      for (auto t = dic.Tabelas().Primeiro(); t.existe(); t = t.Proximo()) {
        QStringList campos;
        for (const QString& c : FListaChave(t).split(',', Qt::SkipEmptyParts)) campos << c.trimmed().toUpper();
        chaves.insert(t.Nome().trimmed().toUpper(), campos.join(','));
      }
  }
  return chaves.value(tabela.toUpper());
}

// The step's primary key. The key the data dictionary gives the table holds
// where the table has it, as does a key over these columns and more (a later
// shape of the table): the step never narrows a key. Any other key is
// replaced.
void b1311_chave(TUtilsAtualizaBD& m, const char* tabela, const char* nome, const char* campos)
{
  const QString t = QString::fromLatin1(tabela);
  const QString atual = b1311_camposChave(m, t);
  if (!atual.isEmpty()) {
    if (atual == b1311_chaveNoDicionario(t)) return;
    const QStringList tem = atual.split(',');
    bool cobre = true;
    for (const QString& c : QString::fromLatin1(campos).split(','))
      cobre = cobre && tem.contains(c.trimmed().toUpper());
    if (cobre) return;
    if (m.FNomeChavePrimaria(t) != QLatin1String(nome)) {
      const QString antiga = m.FNomeChavePrimaria(t);
      m.PExecutaSQL("ALTER TABLE " + t + " DROP CONSTRAINT " + antiga, "b1311_chave TAB: " + t + " PK: " + antiga,
                    false);
    }
  }
  PGaranteChave(m, t, QString::fromLatin1(nome), QString::fromLatin1(campos));
}

void b1311_fk(TUtilsAtualizaBD& m, const char* nome, const char* tabela, const char* campos, const char* referencia,
              const char* camposReferencia)
{
  PGaranteChaveEstrangeira(m, QString::fromLatin1(nome), QString::fromLatin1(tabela), QString::fromLatin1(campos),
                           QString::fromLatin1(referencia), QString::fromLatin1(camposReferencia));
}

void b1311_gerador(TUtilsAtualizaBD& m, const char* nome) { m.fbAtualizaGenerator(QString::fromLatin1(nome)); }

// ---- BANCO 13.11 ----

// The reservation items hold blocked stock of the product in the branch of
// their reservation; a product of grade type 2 keeps it under grade "0000".
// A settled item holds nothing, so settling frees what it held once only.
const char* const kGradeReserva =
  "DECLARE VARIABLE VTIPOGRADE INTEGER;\r\n"
  "DECLARE VARIABLE VGRADE VARCHAR(4);\r\n"
  "DECLARE VARIABLE VEMPRESA VARCHAR(2);\r\n";

QString b1311_ajusteReserva(const char* registro, const char* sinal)
{
  const QString r = QString::fromLatin1(registro);
  return "  IF (COALESCE(" + r + ".BAIXADO, 'N') <> 'S') THEN\r\n"
         "  BEGIN\r\n"
         "    VTIPOGRADE = NULL;\r\n"
         "    VEMPRESA = NULL;\r\n"
         "    SELECT FIRST 1 COALESCE(P.GRADE, 0) FROM PRODUTO P WHERE P.CODPROD = " + r + ".CODPROD INTO :VTIPOGRADE;\r\n"
         "    VGRADE = IIF(VTIPOGRADE = 2, '0000', " + r + ".CODGRADE);\r\n"
         "    SELECT FIRST 1 R.CODEMPRESA FROM RESERVASC R WHERE R.CODRESERVA = " + r + ".CODRESERVA INTO :VEMPRESA;\r\n"
         "    UPDATE COMPPROD C SET C.QUANTBLOQUEADA = COALESCE(C.QUANTBLOQUEADA, 0) " + QString::fromLatin1(sinal) +
         " COALESCE(" + r + ".QUANTIDADE, 0)\r\n"
         "     WHERE C.CODPROD = " + r + ".CODPROD AND C.CODGRADE = :VGRADE AND C.CODEMPRESA = :VEMPRESA;\r\n"
         "  END\r\n";
}

} // namespace

void PAtualizaGatilhosReserva(TUtilsAtualizaBD& m)
{
  bool tem = b1311_tabela(m, "RESERVASI") && b1311_tabela(m, "RESERVASC");
  for (const char* c : {"CODRESERVA", "CODPROD", "CODGRADE", "QUANTIDADE", "BAIXADO"})
    tem = tem && m.FVerificaExiste(QString::fromLatin1(c), QStringLiteral("RESERVASI"), tvCampo);
  if (!tem) return;
  const QString declara = QString::fromLatin1(kGradeReserva);
  const QString t = QStringLiteral("RESERVASI");
  m.fbAtualizaTrigger(t, QStringLiteral("RESERVASI_AI0"), ttAfterInsert,
                      declara + "BEGIN\r\n" + b1311_ajusteReserva("NEW", "+") + "END");
  m.fbAtualizaTrigger(t, QStringLiteral("RESERVASI_AU0"), ttAfterUpdate,
                      declara + "BEGIN\r\n" + b1311_ajusteReserva("OLD", "-") + b1311_ajusteReserva("NEW", "+") +
                        "END");
  m.fbAtualizaTrigger(t, QStringLiteral("RESERVASI_AD0"), ttAfterDelete,
                      declara + "BEGIN\r\n" + b1311_ajusteReserva("OLD", "-") + "END");
}

namespace {

QString b1311_idPorGerador(const char* campo, const char* gerador)
{
  const QString c = QString::fromLatin1(campo);
  return "BEGIN\r\n  IF ((NEW." + c + " IS NULL) OR (NEW." + c + " = 0)) THEN\r\n    NEW." + c + " = GEN_ID(" +
         QString::fromLatin1(gerador) + ", 1);\r\nEND";
}

const char* const kSequenciaDigitacao =
  "DECLARE VARIABLE VSEQUENCIA INTEGER;\r\n"
  "BEGIN\r\n"
  "  IF ((NEW.SEQUENCIADIGITACAO IS NULL) OR (NEW.SEQUENCIADIGITACAO <= 0)) THEN\r\n"
  "  BEGIN\r\n"
  "    SELECT MAX(I.SEQUENCIADIGITACAO) + 1 FROM NFENTRI I\r\n"
  "     WHERE I.CODFORNEC = NEW.CODFORNEC AND I.NUMERONF = NEW.NUMERONF AND I.CODEMPRESA = NEW.CODEMPRESA\r\n"
  "      INTO :VSEQUENCIA;\r\n"
  "    IF ((VSEQUENCIA IS NULL) OR (VSEQUENCIA = 0)) THEN\r\n"
  "      VSEQUENCIA = 1;\r\n"
  "    NEW.SEQUENCIADIGITACAO = VSEQUENCIA;\r\n"
  "  END\r\n"
  "END";

const char* const kDescricoesProduto[][2] = {
  {"CODPROD", "Código Produto"},
  {"REFERENCIA", "Referência"},
  {"REFFABRICANTE", "Referência do Fabricante"},
  {"DESCRICAO", "Descrição"},
  {"DESCRICAO2", "Descrição 2"},
  {"DESCRICAO3", "Descrição 3"},
  {"CODGRUPO", "Código Grupo"},
  {"CODSUBGRUPO", "Código Subgrupo"},
  {"TIPOPROD", "Tipo Produto"},
  {"CODCLASFIS", "Código Classificação Fiscal"},
  {"ALIQIPI", "% IPI"},
  {"ALIQICMSREG00", "% ICMS Região MG"},
  {"BASEICMSREG00", "Base ICMS Região MG"},
  {"CODTRIBUT00", "Código Tributação Região MG"},
  {"SUBSTRIB", "Produto ST"},
  {"EMBALAGEM", "Embalagem"},
  {"CODFABRIC", "Código Fabricante"},
  {"PESO", "Peso"},
  {"UNIDADEENT", "Unidade Entrada"},
  {"SUGESTAO", "Preço Sugerido"},
  {"PRECO", "Preço 1"},
  {"CAMPOLIVRE1", "Campo Livre 1"},
  {"CAMPOLIVRE2", "Campo Livre 2"},
  {"CAMPOLIVRE3", "Campo Livre 3"},
  {"CAMPOLIVRE4", "Campo Livre 4"},
  {"PRINCIPALFORNEC", "Principal Fornecedor"},
  {"PRECO2", "Preço 2"},
  {"PRECO3", "Preço 3"},
  {"GRADE", "Grade"},
  {"GARANTIA", "Tempo Garantia"},
  {"PRECO4", "Preço 4"},
  {"OBSERVACAO", "Observação"},
  {"CFOPDENTROUF", "CFOP Dentro Estado"},
  {"CFOPFORAUF", "CFOP Fora Estado"},
};

void b1311_precosEspeciais(TUtilsAtualizaBD& m)
{
  const QString titulo = QStringLiteral("pAtualizaScript1311/PAlterarPrecosEspeciais TAB: PRECOSESPECIAIS");
  // Already keyed with the grade (the step ran, or the table has its later
  // shape): nothing to drop.
  if (b1311_camposChave(m, QStringLiteral("PRECOSESPECIAIS")).split(',').contains(QLatin1String("CODGRADE"))) return;
  if (m.FVerificaExiste(QStringLiteral("PK_PRECOSESPECIAIS"), QStringLiteral("PRECOSESPECIAIS"), tvConstraint))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PRECOSESPECIAIS DROP CONSTRAINT PK_PRECOSESPECIAIS"), titulo, false);
  b1311_colunas(m, "PRECOSESPECIAIS", {"CODGRADE VARCHAR4 =0000"});
  m.PExecutaSQL(QStringLiteral("UPDATE PRECOSESPECIAIS SET CODGRADE = '0000' WHERE ((CODGRADE = '') OR (CODGRADE IS NULL)) "),
                titulo, false);
  // Only where the data dictionary keys the table so as well.
  if (m.FVerificaExiste(QStringLiteral("CODPROD"), QStringLiteral("PRECOSESPECIAIS"), tvCampoNotNull))
    b1311_chave(m, "PRECOSESPECIAIS", "PK_PRECOSESPECIAIS", "CODPROD,CODCLIENTE_STATUS,DATAINICIAL,DATAFINAL,CODGRADE");
}

void b1311_geradoresComanda(TUtilsAtualizaBD& m)
{
  for (const QString& empresa :
       FLinhasDoPasso(m, QStringLiteral("SELECT CODEMPRESA FROM FILIAIS ORDER BY CODEMPRESA"), '|'))
    if (!empresa.isEmpty()) m.fbAtualizaGenerator("GEN_CODVENDACOMANDA" + empresa);
}

void b1311_excluiRelatorio(TUtilsAtualizaBD& m, const QString& descricao)
{
  const QString titulo = QStringLiteral("pAtualizaScript1311/PExcluiRelatorioGeraRel TAB: grel_layouts ");
  try {
    m.PIniciaTransacao(1);
    for (const char* parte : {"GREL_LAYOUTS_BANDAS", "GREL_LAYOUTS_BANDAS_CAMPOS", "GREL_LAYOUTS_FILTROS",
                              "GREL_LAYOUTS_PARAM", "GREL_LAYOUTS_QUERIES", "GREL_LAYOUTS"}) {
      const QString t = QString::fromLatin1(parte);
      if (!m.FVerificaExiste({}, t, tvTabela)) continue;
      TConsulta q(m.conexao());
      q.setSQL(t == QLatin1String("GREL_LAYOUTS")
                 ? QStringLiteral("DELETE FROM GREL_LAYOUTS WHERE DESCRICAO = :DESCRICAO")
                 : "DELETE FROM " + t +
                     " WHERE CODLAYOUT IN (SELECT L.CODLAYOUT FROM GREL_LAYOUTS L WHERE L.DESCRICAO = :DESCRICAO)");
      q.ParamByName(QStringLiteral("DESCRICAO")).setAsString(descricao);
      q.ExecSQL();
    }
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
  }
}

void b1311_dadosOftalmologicos(TUtilsAtualizaBD& m)
{
  const QString t = QStringLiteral("CLIENTEOFTALMOLOGICO");
  if (!m.FVerificaExiste({}, t, tvTabela)) return;
  // Done once, while the table has no patient. A run cut short after the
  // patient column went in left the key without it: the next run ends the
  // work, filling only the records still on the column's default.
  if (m.FVerificaExiste(QStringLiteral("PACIENTE"), t, tvCampo) &&
      b1311_camposChave(m, t).split(',').contains(QLatin1String("PACIENTE")))
    return;
  const QString titulo = QStringLiteral("pAtualizaScript1311/PAlteraDadosOftalmologicos TAB: CLIENTEOFTALMOLOGICO ");
  PGaranteColunas(m, t, {"PACIENTE VARCHAR60 NN =."});
  // The patient starts as the customer's name; a record whose customer is
  // gone or has no name keeps "." (the column accepts no NULL).
  m.PExecutaSQL(QStringLiteral("UPDATE CLIENTEOFTALMOLOGICO O SET O.PACIENTE = COALESCE((SELECT FIRST 1 "
                               "C.NOME FROM CLIENTE C WHERE C.CODCLIENTE = O.CODCLIENTE), '.') "
                               "WHERE O.PACIENTE = '.'"),
                titulo, false);
  PGaranteColunas(m, t, {"DATACONS DATA"});
  m.PExecutaSQL(QStringLiteral("UPDATE CLIENTEOFTALMOLOGICO SET DATACONS = CURRENT_TIMESTAMP WHERE DATACONS IS NULL"),
                titulo, false);
  m.fbAtualizaNotNull(t, QStringLiteral("DATACONS"), QStringLiteral("NOT NULL"));
  const QString chave = m.FNomeChavePrimaria(t);
  if (!chave.isEmpty()) m.PExecutaSQL("Alter Table ClienteOftalmologico Drop Constraint " + chave, titulo, false);
  PGaranteChave(m, t, QStringLiteral("PK_CLIENTEOFTALMOLOGICO"), QStringLiteral("CODCLIENTE,DATACONS,PACIENTE"));
}

} // namespace

void pAtualizaScript1311(TAtualizaBaseDados& m, const QString&, bool)
{
  b1311_colunas(m, "PARANF", {"ATUALIZATODASGRADES CHAR1 =N"});
  b1311_colunas(m, "PARACMP", {"ORDEMIMPCOTACAO INTEIRO =0"});
  b1311_colunas(m, "LEIAUTE", {"IDLEIAUTE INTEIRO =0", "NOMETABELA VARCHAR30", "CODFORNEC VARCHAR6"});
  b1311_chave(m, "LEIAUTE", "PK_LEIAUTE", "IDLEIAUTE");
  b1311_colunas(m, "LEIAUTECAMPOS",
                {"IDLEIAUTECAMPOS INTEIRO =0", "IDLEIAUTE INTEIRO =0", "NOMECAMPO VARCHAR30", "TIPOCAMPO INTEIRO =0",
                 "TAMANHOCAMPO INTEIRO =0", "POSICAOINICIO INTEIRO =0", "POSICAOFIM INTEIRO =0",
                 "QTDEDECIMAIS INTEIRO =0", "ATUALIZA CHAR1 =N"});
  b1311_chave(m, "LEIAUTECAMPOS", "PK_LEIAUTECAMPOS", "IDLEIAUTECAMPOS");
  b1311_gerador(m, "GEN_IDLEIAUTE");
  b1311_gerador(m, "GEN_IDLEIAUTECAMPOS");
  m.fbAtualizaTrigger(QStringLiteral("LEIAUTE"), QStringLiteral("LEIAUTE_BI_ID"), ttBeforeInsert,
                      b1311_idPorGerador("IDLEIAUTE", "GEN_IDLEIAUTE"));
  m.fbAtualizaTrigger(QStringLiteral("LEIAUTECAMPOS"), QStringLiteral("LEIAUTECAMPOS_BI_ID"), ttBeforeInsert,
                      b1311_idPorGerador("IDLEIAUTECAMPOS", "GEN_IDLEIAUTECAMPOS"));
  for (const auto& d : kDescricoesProduto)
    m.fbAtualizaDescricaoCampo(QString::fromLatin1(d[0]), QStringLiteral("PRODUTO"), QString::fromUtf8(d[1]));
  b1311_colunas(m, "PARANFE", {"EXIBIRSENHACERTIFICADO VARCHAR1 =N"});
  PAtualizaGatilhosReserva(m);
  b1311_colunas(m, "PARAREC", {"UTILIZACOBRANCAINFORMATIZADA VARCHAR1 =N", "GRAVACTACXADALIQUIDACAO INTEIRO =0"});
  b1311_colunas(m, "PARAFAT", {"ICMSBASEREDUZIDA VARCHAR1 =N"});
  b1311_colunas(m, "NFSAIDC", {"ICMSREDUZIDO NUMERICO"});
  b1311_colunas(m, "CARTCON", {"TAXAMENSALANTECIP NUMERICO"});
  b1311_colunas(m, "PARAMPDV",
                {"PRECOESPECIALCOMGRADE VARCHAR1 =N", "COMISSAO1 NUMERICO", "COMISSAO2 NUMERICO", "COMISSAO3 NUMERICO",
                 "VALORMINIMOPARCELA NUMERICO"});
  b1311_colunas(m, "PRECOSESPECIAIS", {"MENORPRECO NUMERICO"});
  b1311_colunas(m, "PREVISAOFLUXO",
                {"CODEMPRESA VARCHAR2 NN", "DATAREFERENCIA DATA NN", "TOTALPAGAMENTOS NUMERICO",
                 "TOTALRECEBIMENTOS NUMERICO", "SALDOACUMULADO NUMERICO"});
  b1311_chave(m, "PREVISAOFLUXO", "PK_PREVISAOFLUXO", "CODEMPRESA,DATAREFERENCIA");
  b1311_colunas(m, "CADOCORRENCIA",
                {"CODOCORRENCIA VARCHAR3 NN", "DESCRICAO VARCHAR30 NN", "EXIGEAGENDAMENTO VARCHAR1 =N"});
  b1311_chave(m, "CADOCORRENCIA", "PK_CADOCORRENCIA", "CODOCORRENCIA");
  b1311_colunas(m, "OCORRENCIADECOBRANCA",
                {"CODCLIENTE VARCHAR8 NN", "DTACIONAMENTO DATA NN", "HORAACIONAMENTO VARCHAR8 NN",
                 "CODEMPRESA VARCHAR2", "USUARIO VARCHAR10", "TELEFONE VARCHAR15", "DTAGENDAMENTO DATA",
                 "CODOCORRENCIA VARCHAR3", "CODCARTA VARCHAR2", "COMPLEMENTO BLOB50", "VALOR NUMERICO"});
  b1311_chave(m, "OCORRENCIADECOBRANCA", "PK_OCORRENCIADECOBRANCA", "CODCLIENTE,DTACIONAMENTO,HORAACIONAMENTO");
  b1311_colunas(m, "COBRADOR",
                {"CODCOBRADOR VARCHAR3 NN", "NOME VARCHAR40 NN", "PESSOA_FJ VARCHAR1", "CGCCPF VARCHAR18",
                 "ENDERECO VARCHAR40", "BAIRRO VARCHAR30", "CODCIDADE VARCHAR5", "ESTADO VARCHAR2", "CEP VARCHAR8",
                 "FONE VARCHAR15", "IDENTIDADE VARCHAR15", "COMISSAO NUMERICO"});
  b1311_chave(m, "COBRADOR", "PK_COBRADOR", "CODCOBRADOR");
  b1311_colunas(m, "CARTEIRABLOQLIQUIDACAO", {"CODCART VARCHAR3 NN"});
  b1311_chave(m, "CARTEIRABLOQLIQUIDACAO", "PK_CARTEIRABLOQLIQUIDACAO", "CODCART");
  b1311_colunas(m, "DOCUREC", {"CODCOBRADOR VARCHAR3"});
  b1311_colunas(m, "PARATLM",
                {"OBRIGAFABRICANTELOTE CHAR1 =N", "TIPOVENDAINTERIOR VARCHAR4", "TIPOVENDAOUTRAS VARCHAR4"});
  b1311_colunas(m, "LOTES", {"CODFABR VARCHAR5"});
  b1311_colunas(m, "GUIAPURAICMS",
                {"CODEMPRESA CHAR2 NN", "NUMEROGUIA VARCHAR15 NN", "ORGAOARRECADADOR VARCHAR40",
                 "LOCALENTREGA VARCHAR30", "DATALIQUIDACAO DATA", "DATAENTREGA DATA", "VALOR NUMERICO =0"});
  b1311_chave(m, "GUIAPURAICMS", "PK_GUIAPURAICMS", "CODEMPRESA,NUMEROGUIA");
  b1311_precosEspeciais(m);
  PGaranteIndice(m, QStringLiteral("MOVIREC_IDX2"), QStringLiteral("MOVIREC"), QStringLiteral("ORDEMLIQRECEBER"));
  b1311_colunas(m, "PARANF", {"OBRIGAINFORMARPLACA VARCHAR1 =N"});
  b1311_colunas(m, "NFENTRC",
                {"VENCFRETE01 DATA", "VENCFRETE02 DATA", "VENCFRETE03 DATA", "VENCFRETE04 DATA",
                 "VLRPARCFRETE01 NUMERICO =0", "VLRPARCFRETE02 NUMERICO =0", "VLRPARCFRETE03 NUMERICO =0",
                 "VLRPARCFRETE04 NUMERICO =0"});
  b1311_colunas(m, "PARAMPDV", {"TIPOSENHAAOCANCELAR INTEIRO =0"});
  b1311_colunas(m, "ORCCABE", {"HORAENTREGA VARCHAR5"});
  b1311_colunas(m, "PARANFE", {"CONSULTARNFE VARCHAR1 =N"});
  // Restaurant tabs. A tab is known by its reference within its branch, so
  // its sales refer to it by both.
  b1311_colunas(m, "COMANDA", {"CODEMPRESA CHAR2 NN", "REFERENCIA VARCHAR20 NN"});
  b1311_chave(m, "COMANDA", "PK_COMANDA", "CODEMPRESA,REFERENCIA");
  b1311_fk(m, "FK_CODEMP_COMANDA", "COMANDA", "CODEMPRESA", "FILIAIS", "CODEMPRESA");
  b1311_colunas(m, "COMANDAC",
                {"CODEMPRESA CHAR2 NN", "CODVENDA INTEIRO NN", "REFERENCIA VARCHAR20 NN", "DT_VENDA DATA NN",
                 "FECHAMENTO INTEIRO", "DT_HORAINI DATA", "DT_HORAFIM DATA", "NUMCUPOM VARCHAR6"});
  b1311_chave(m, "COMANDAC", "PK_COMANDAC", "CODEMPRESA,CODVENDA");
  b1311_fk(m, "FK_CODEMP_COMANDAC", "COMANDAC", "CODEMPRESA", "FILIAIS", "CODEMPRESA");
  b1311_fk(m, "FK_REFERENCIA_COMANDAC", "COMANDAC", "CODEMPRESA,REFERENCIA", "COMANDA", "CODEMPRESA,REFERENCIA");
  PGaranteIndice(m, QStringLiteral("IDX_REFERENCIA_COMANDAC"), QStringLiteral("COMANDAC"),
                 QStringLiteral("REFERENCIA,FECHAMENTO"));
  b1311_colunas(m, "COMANDAI",
                {"CODEMPRESA CHAR2 NN", "CODVENDA INTEIRO NN", "CODPROD VARCHAR6 NN", "CODGRADE VARCHAR4",
                 "QUANTIDADE NUMERICO NN", "PRECOUNIT NUMERICO NN"});
  b1311_fk(m, "FK_CODEMP_COMANDAI", "COMANDAI", "CODEMPRESA", "FILIAIS", "CODEMPRESA");
  b1311_fk(m, "FK_CODPROD_COMANDAI", "COMANDAI", "CODPROD", "PRODUTO", "CODPROD");
  b1311_fk(m, "FK_CODGRADE_COMANDAI", "COMANDAI", "CODGRADE", "GRADE", "CODGRADE");
  PGaranteIndice(m, QStringLiteral("IDX_VENDA_COMANDAI"), QStringLiteral("COMANDAI"), QStringLiteral("CODEMPRESA,CODVENDA"));
  PGaranteIndice(m, QStringLiteral("IDX_GRADE_COMANDAI"), QStringLiteral("COMANDAI"),
                 QStringLiteral("CODEMPRESA,CODVENDA,CODGRADE"));
  b1311_colunas(m, "PARAMECF", {"IMPORTACOMANDA CHAR1 =N"});
  b1311_geradoresComanda(m);
  b1311_colunas(m, "CDOPERC", {"ISENCAOISS CHAR1 =N"});
  b1311_colunas(m, "PARACMP", {"ESTMINSOFILIAL VARCHAR1 =N"});
  b1311_colunas(m, "NFENTRI", {"SEQUENCIADIGITACAO INTEIRO =0"});
  b1311_colunas(m, "PARAORC", {"MOSTRAHISTORICOPESQCLI INTEIRO =0"});
  m.fbAtualizaTrigger(QStringLiteral("NFENTRI"), QStringLiteral("NFENTRI_SEQUENCIA_BI0"), ttBeforeInsert,
                      QString::fromLatin1(kSequenciaDigitacao));
  m.fbAtualizaTrigger(QStringLiteral("NFENTRI"), QStringLiteral("NFENTRI_SEQUENCIA_BU0"), ttBeforeUpdate,
                      QString::fromLatin1(kSequenciaDigitacao));
  // The items already typed are numbered 1, 2, 3 ... per invoice by the new
  // trigger; items that have a number keep it. Only the items still without
  // one are touched, so a run cut short after the triggers numbers the rest
  // on the next run and a repeated run changes nothing.
  m.PExecutaSQL(QStringLiteral("UPDATE NFENTRI SET NFENTRI.CODEMPRESA = NFENTRI.CODEMPRESA "
                               "WHERE COALESCE(NFENTRI.SEQUENCIADIGITACAO, 0) <= 0"),
                QStringLiteral("pAtualizaScript1311/PAtualizaSequencialDigitacao TAB: PRECOSESPECIAIS"), false);
  b1311_colunas(m, "GUIAPURAICMS", {"REFERENCIA VARCHAR6"});
  b1311_colunas(m, "PARAMPDV", {"BLOQCANCELACOMAGRUPAMENTO INTEIRO =0"});
  b1311_colunas(m, "PARACAD", {"TRIBUTACAOICMSEMPRESA VARCHAR1 =N"});
  pAtualizaScriptecf1111(m, QString(), false);
  b1311_colunas(m, "PARANFE", {"DANFEPAISAGEM VARCHAR1 =N"});
  b1311_colunas(m, "CLIENTE", {"CONTRIBUINTEST INTEIRO =0"});
  b1311_colunas(m, "PARAFAT", {"PLACAVEICULOTRANSP CHAR1 =N"});
  b1311_colunas(m, "CDOPERC", {"SUBSTRIBMANUAL CHAR1 =N"});
  b1311_colunas(m, "PEDIDOI", {"VLRICMSST NUMERICO =0", "VLRBASEICMSST NUMERICO =0"});
  if (TSessao::get()->getNomeEmpresa().left(6) == QLatin1String("VELDRA"))
    b1311_excluiRelatorio(m, QStringLiteral("RELATORIO DE VENDAS POR PRODUTO SINTETICO"));
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR24"), QStringLiteral("VARCHAR(24)"));
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR128"), QStringLiteral("VARCHAR(128)"));
  b1311_colunas(m, "PARAECOM",
                {"PRODPAIFILHO VARCHAR1 =N", "UTILIZAECOM VARCHAR1 =N", "FILIALSINCRONIZACAO VARCHAR2 =00",
                 "CODOPERDENTROESTADO VARCHAR3", "CODOPERFORAESTADO VARCHAR3", "CAMINHORAVEPEDIDO VARCHAR250",
                 "GRUPOPRODNSINCRONIZAR VARCHAR100"});
  b1311_colunas(m, "PARAECOM_CONVENIO", {"OPERADORA INTEIRO NN", "FORMAPGTO INTEIRO NN", "CONVENIO CHAR4 NN"});
  b1311_chave(m, "PARAECOM_CONVENIO", "PK_PARAECOM_CONVENIO", "OPERADORA,FORMAPGTO");
  b1311_fk(m, "FK_PARAECOM_CONVENIO_CARTCON", "PARAECOM_CONVENIO", "CONVENIO", "CARTCON", "CODIGO");
  b1311_colunas(m, "PARAECOM_TIPOOPERACAO",
                {"FORMAPGTO INTEIRO", "CODOPERDENTROESTADO VARCHAR3", "CODOPERFORAESTADO VARCHAR3"});
  b1311_chave(m, "PARAECOM_TIPOOPERACAO", "PK_PARAECOM_TIPOOPERACAO", "FORMAPGTO");
  b1311_colunas(m, "PARAECOM_SERVICOENTREGA", {"CODIGO INTEIRO", "DESCRICAO VARCHAR30"});
  b1311_chave(m, "PARAECOM_SERVICOENTREGA", "PK_PARAECOM_SERVICOENTREGA", "CODIGO");
  b1311_colunas(m, "PRODUTO", {"CODPRODPAI VARCHAR6"});
  b1311_colunas(m, "CLIENTE", {"CODCLIENTEECOM INTEIRO"});
  b1311_colunas(m, "ECOM_CARACTGRUPO",
                {"CODCARACTEGRUPO CHAR5 NN", "CODGRUPO CHAR3 NN", "NOMECARACTE VARCHAR24", "DESCCARACTE BLOB50",
                 "OBRIGATORIO VARCHAR1 =N", "ATIVO VARCHAR1 =S"});
  b1311_chave(m, "ECOM_CARACTGRUPO", "PK_ECOM_CARACTGRUPO", "CODCARACTEGRUPO");
  b1311_fk(m, "FK_ECOM_CARACTGRUPO_GRUPO", "ECOM_CARACTGRUPO", "CODGRUPO", "GRUPROD", "CODGRUPO");
  b1311_colunas(m, "ECOM_DADOSCARACTGRUPO",
                {"CODCARACTEGRUPO CHAR5 NN", "CODPROD CHAR6 NN", "CODDADOCARACTEGRUPO CHAR8 NN",
                 "DESCRICAO VARCHAR128 NN", "ATIVO VARCHAR1"});
  b1311_chave(m, "ECOM_DADOSCARACTGRUPO", "PK_ECOM_DADOSCARACTGRUPO", "CODCARACTEGRUPO,CODPROD,CODDADOCARACTEGRUPO");
  b1311_fk(m, "FK_ECOM_DADOSCARACTGRUPO_CG", "ECOM_DADOSCARACTGRUPO", "CODCARACTEGRUPO", "ECOM_CARACTGRUPO",
           "CODCARACTEGRUPO");
  b1311_fk(m, "FK_ECOM_DADOSCARACTGRUPO_PR", "ECOM_DADOSCARACTGRUPO", "CODPROD", "PRODUTO", "CODPROD");
  m.fbCriaConstraint(QStringLiteral("UNQ"), QStringLiteral("UNQ_ECOM_DADOSCARACTGRUPO_CGPRD"),
                     QStringLiteral("CODCARACTEGRUPO,CODPROD,DESCRICAO"), QStringLiteral("ECOM_DADOSCARACTGRUPO"), {}, {});
  b1311_colunas(m, "ECOM_PRODUTO",
                {"CODPROD VARCHAR6 NN", "TITULOPROD VARCHAR128", "MODELO VARCHAR50", "PESOPROD NUMERICO",
                 "PESOEMBALAGEMPROD NUMERICO", "ALTURAPROD NUMERICO", "ALTURAEMBALAGEMPROD NUMERICO",
                 "LARGURAPROD NUMERICO", "LARGURAEMBALAGEMPROD NUMERICO", "PROFUNDIDADEPROD NUMERICO",
                 "PROFUNDIDADEEMBALAGEMPROD NUMERICO", "VOLTAGEM INTEIRO", "DIASENTREGAPROD INTEIRO",
                 "QTDEMAXPORVENDA INTEIRO", "TIPOPRODWEB VARCHAR1", "PRESENTE VARCHAR1", "DESCRICAOECOM BLOB50",
                 "CARACTEECOM BLOB50", "URLVIDEO BLOB50", "GARANTIA VARCHAR24", "TAMANHOSKU VARCHAR50",
                 "CORSKU VARCHAR50", "VOLTAGEMSKU VARCHAR50", "MATERIALSKU VARCHAR50", "FORMASKU VARCHAR50",
                 "PESSOASSKU VARCHAR50", "TECIDOSKU VARCHAR50", "ESTAMPASKU VARCHAR50", "RITMOSKU VARCHAR50",
                 "EMBALAGEMSKU VARCHAR50", "STATUSINTEGRACAO VARCHAR1"});
  b1311_chave(m, "ECOM_PRODUTO", "PK_ECOM_PRODUTO", "CODPROD");
  b1311_fk(m, "FK_ECOM_PRODUTO_PRODUTO", "ECOM_PRODUTO", "CODPROD", "PRODUTO", "CODPROD");
  b1311_colunas(m, "COMPCLIEECOM",
                {"CODCLIENTE CHAR8 NN", "TIPOLOGRADOURO VARCHAR2", "TIPOLOGRADOUROCOB VARCHAR2",
                 "TIPOLOGRADOUROENT VARCHAR2", "LOGRADOURO VARCHAR128", "LOGRADOUROCOB VARCHAR128",
                 "LOGRADOUROENT VARCHAR128", "NUMERO VARCHAR20", "NUMEROCOB VARCHAR20", "NUMEROENT VARCHAR20",
                 "BAIRRO VARCHAR50", "BAIRROCOB VARCHAR50", "BAIRROENT VARCHAR50", "CEP VARCHAR8", "CEPCOB VARCHAR8",
                 "CEPENT VARCHAR8"});
  b1311_chave(m, "COMPCLIEECOM", "PK_COMPCLIEECOM", "CODCLIENTE");
  b1311_fk(m, "FK_COMPCLIEECOM_CLIENTE", "COMPCLIEECOM", "CODCLIENTE", "CLIENTE", "CODCLIENTE");
  b1311_colunas(m, "PARANF", {"MENSAGEMNFST VARCHAR160"});
  b1311_colunas(m, "PARATLM", {"REPETEDOCTRANSF CHAR1 =S"});
  b1311_colunas(m, "PARAPAG", {"PERMITEPARCELASPAGARDATASIGUAIS VARCHAR1 =N"});
  b1311_dadosOftalmologicos(m);
  b1311_colunas(m, "PARAPESQ", {"PERMITEGERENTEVISUALIZARPRECOS VARCHAR1 =N"});
  PAlterarParaNFeXsd(m, QStringLiteral("NPD"), QStringLiteral("1"), QStringLiteral("leiauteNFe_v1.10.xsd"));
  PAlterarParaNFeXsd(m, QStringLiteral("NPD"), QStringLiteral("2"), QStringLiteral("procNFe_v1.10.xsd"));
  b1311_colunas(m, "PARANFE", {"VERSAOPROCDISTXML VARCHAR10"});
  PAtualizaCampoParaNfe(m, QStringLiteral("VERSAOPROCDISTXML"), QStringLiteral("1.10"));
  b1311_colunas(m, "FILIAIS", {"LOGOFILIAL BLOBBINARIO", "SERIEFILIAISSERVICO VARCHAR2"});
  b1311_colunas(m, "COMPLNFE", {"DATAHORAPROTOCOLO DATA"});
  b1311_colunas(m, "NFENTRIICMSST",
                {"CODEMPRESA VARCHAR2 NN", "NUMERONF VARCHAR7 NN", "CODFORNEC VARCHAR6 NN", "CODPROD VARCHAR6 NN",
                 "LUCROSTFORANF NUMERICO =0", "BASESTFORANF NUMERICO =0", "ALIQSTFORANF NUMERICO =0",
                 "VALORSTFORANF NUMERICO =0"});
  b1311_chave(m, "NFENTRIICMSST", "PK_NFENTRIICMSST", "CODEMPRESA,NUMERONF,CODFORNEC,CODPROD");
  b1311_colunas(m, "PARACAD",
                {"MODELOLEITORDIGITAL VARCHAR1", "USAFARMPOPIMP CHAR1 =N", "CONVENIOFARMPOPIMP VARCHAR4"});
  b1311_colunas(m, "ITENSTROCAPEDIDO",
                {"CODPEDIDO CHAR8 NN", "TIPOPEDIDO VARCHAR2 NN", "CODEMPRESA CHAR2 NN", "CODCLIENTE CHAR8 NN",
                 "CODPRODTROCA VARCHAR6 NN", "CODPRODPEDIDO VARCHAR6 NN", "QUANTIDADE NUMERICO =0",
                 "PRECO NUMERICO =0"});
  b1311_chave(m, "ITENSTROCAPEDIDO", "PK_ITENSTROCAPEDIDO",
              "CODPEDIDO,TIPOPEDIDO,CODEMPRESA,CODCLIENTE,CODPRODTROCA,CODPRODPEDIDO");
  b1311_colunas(m, "PARAVEN2", {"USATROCA VARCHAR1 =N", "CODOPERCTROCA VARCHAR3"});
  b1311_seHouver(m, "NUMERNF", {"NUMNFA INTEIRO =0"});
  b1311_colunas(m, "NFSAIDC", {"NUMERONFSE VARCHAR15"});
  b1311_colunas(m, "PRODUTODETALHE", {"CODIGOATIVIDADE VARCHAR15", "CODIGOLISTASERVICO VARCHAR15"});
  b1311_colunas(m, "PARATLM",
                {"PERCPIS NUMERICO =0", "PERCCOFINS NUMERICO =0", "PERCCSLL NUMERICO =0", "VLRMINPISCOFINS NUMERICO =0"});
  b1311_colunas(m, "COMPLNFSE",
                {"CODEMPRESA CHAR2 NN", "LOTE INTEIRO NN", "LOTERPSASSINADO BLOB50", "RETORNOXML BLOB50",
                 "NFSEGERADA BLOB50", "QUANTIDADERPS INTEIRO", "PROTOCOLO VARCHAR50", "LISTAERROS BLOB50",
                 "DT_CRIACAO DATA"});
  b1311_chave(m, "COMPLNFSE", "PK_COMPLNFSE", "CODEMPRESA,LOTE");
  b1311_colunas(m, "LISTASERVICOSNFSE",
                {"CODIGOATIVIDADE VARCHAR15 NN", "DESCRICAOATIVIDADE VARCHAR160 NN", "ALIQUOTAISS INTEIRO",
                 "CODIGOLISTASERVICO VARCHAR15"});
  b1311_chave(m, "LISTASERVICOSNFSE", "PK_LISTASERVICOSNFSE", "CODIGOATIVIDADE,CODIGOLISTASERVICO");
  b1311_colunas(m, "LOTENFSE",
                {"CODEMPRESA CHAR2 NN", "LOTE INTEIRO NN", "NUMERORPS VARCHAR15 NN", "SERIERPS VARCHAR5 NN",
                 "TIPORPS VARCHAR1 NN", "CODCLIENTE CHAR8", "TIPODOCTO VARCHAR2", "CODDOCTO VARCHAR15",
                 "TIPOPEDIDO VARCHAR2", "CODPEDIDO VARCHAR8", "NUMNF VARCHAR8", "SERIENF VARCHAR2",
                 "NUMERONFSE VARCHAR15", "CODIGOVERIFICACAO VARCHAR10", "STATUS VARCHAR1 NN"});
  b1311_chave(m, "LOTENFSE", "PK_LOTENFSE", "CODEMPRESA,LOTE,NUMERORPS,SERIERPS,TIPORPS");
  b1311_colunas(m, "PARANFSE",
                {"CODEMPRESA CHAR2 NN", "PORTALFISCAL VARCHAR100", "LOGOTIPO BLOBBINARIO", "DIRETORIOTEMP VARCHAR100 NN",
                 "ARQUIVOCERTIFICACAO VARCHAR100 NN", "EXIBIRJANELACERTIFICADO VARCHAR1", "TIPOAMBIENTE VARCHAR1",
                 "URLWSHOMOLOGACAO VARCHAR100", "URLWSPRODUCAO VARCHAR100", "SERIERPS VARCHAR5", "TIPORPS VARCHAR1",
                 "NATUREZAOPERACAO VARCHAR1", "REGIMEESPECIALTRIBUTACAO VARCHAR1", "OPTANTESIMPLES VARCHAR1",
                 "INCENTIVADORCULTURAL VARCHAR1", "XSD_SIGNATURE BLOB50", "XSD_NFSE BLOB50",
                 "RESTRINGECANCNFSE VARCHAR1"});
  b1311_chave(m, "PARANFSE", "PK_PARANFSE", "CODEMPRESA");
  b1311_gerador(m, "G_NUMERORPS");
  b1311_gerador(m, "G_LOTENFSE");
  b1311_colunas(m, "AJUDANTES",
                {"CODAJUDANTE INTEIRO NN", "NOMEAJUDANTE VARCHAR40 NN", "ENDERECOAJUDANTE VARCHAR50 NN",
                 "CODCLIENTE VARCHAR8 NN", "CODFORNEC VARCHAR6 NN", "BLOQUEADO VARCHAR1 NN"});
  b1311_chave(m, "AJUDANTES", "PK_AJUDANTES", "CODAJUDANTE");
  b1311_seHouver(m, "TRANSPORTEC", {"CODAJUDANTE INTEIRO"});
  b1311_colunas(m, "PARANF", {"CONSIDERADESCONTOIPI CHAR1 =N", "NFVARPEDACEITAPEDSEMBXESTOQUE VARCHAR1 =N"});
  b1311_colunas(m, "PARAPDV", {"FORMACONFERENCIA INTEIRO =0"});
  b1311_colunas(m, "PARAVEN2", {"IMPRIMECABECLOGISTICA CHAR1 =N"});
  b1311_colunas(m, "NFENTRCMAT", {"ALIQICMSENCARGOS NUMERICO =0"});
  b1311_colunas(m, "PARACAD", {"GERARECEBEREMPRESTIMO CHAR1 =S"});
  PAlterarWebServiceSemVersao(m, QStringLiteral("MG"), QStringLiteral("1"), QStringLiteral("2"),
                       "https://" + FHostsServicosNFe().value(QStringLiteral("MG.H")) + "/nfe/services/NfeStatusServico");
  b1311_seHouver(m, "TABPDV", {"SOIMPRIMENAPRIMEIRA VARCHAR1"});
  b1311_seHouver(m, "TABPDV2", {"SOIMPRIMENAPRIMEIRA VARCHAR1"});
  b1311_colunas(m, "ENTRADAACABADOS", {"QTDETRACO NUMERICO", "NUMUNIDADETRACO NUMERICO"});
  b1311_colunas(m, "LISTASERVICOSNFSE", {"DESCRICAOLISTASERVICO VARCHAR160"});
}

// ---- Optical prescription tables ----

namespace {

// One table of the prescriptions in a guard of its own: a failure is
// reported under the table's title and the next table follows.
void b1402_guardado(TUtilsAtualizaBD& m, const QString& titulo, const std::function<void()>& acao)
{
  try {
    acao();
  } catch (const EErro& e) {
    m.PReportaErro(titulo, "Exceção: " + e.mensagem());
  }
}

// Seed rows of a status table: each alone, so that one already there (the
// table was made before) leaves the others to go in. Rows already present are
// not errors.
void b1402_semeia(TUtilsAtualizaBD& m, const QString& tabela, const QString& titulo,
                  std::initializer_list<std::pair<const char*, const char*>> linhas)
{
  for (const auto& [codigo, descricao] : linhas) {
    try {
      TConsulta q(m.conexao());
      q.setSQL("INSERT INTO " + tabela + " (CODIGO, DESCRICAO) SELECT :CODIGO, :DESCRICAO FROM RDB$DATABASE "
               "WHERE NOT EXISTS (SELECT 1 FROM " + tabela + " T WHERE T.CODIGO = :CODIGO2)");
      q.ParamByName(QStringLiteral("CODIGO")).setAsString(QString::fromLatin1(codigo));
      q.ParamByName(QStringLiteral("CODIGO2")).setAsString(QString::fromLatin1(codigo));
      q.ParamByName(QStringLiteral("DESCRICAO")).setAsString(QString::fromUtf8(descricao));
      m.PIniciaTransacao(1);
      q.ExecSQL();
      m.PConfirmaTransacao(1);
    } catch (const EErro& e) {
      try { m.PCancelaTransacao(1); } catch (const EErro&) {}
      m.PReportaErro(titulo, "Exceção: " + e.mensagem());
    }
  }
}

} // namespace

void PCriaTabelasReceitaOftalmologica(TUtilsAtualizaBD& m)
{
  b1402_guardado(m, QStringLiteral("PCriaTabelaMedicos TAB: MEDICOS CAMP:"), [&] {
    b1311_colunas(m, "MEDICO",
                  {"CODIGO VARCHAR8 NN", "CRM VARCHAR5 NN", "NOME VARCHAR60 NN", "CLINICA VARCHAR30",
                   "TELEFONE VARCHAR15", "ENDERECO VARCHAR60 NN", "CEP VARCHAR15 NN", "BAIRRO VARCHAR30 NN",
                   "CODCIDADE VARCHAR5 NN", "CODESTADO VARCHAR2 NN"});
    b1311_chave(m, "MEDICO", "PK_CODIGO", "CODIGO");
  });
  b1402_guardado(m, QStringLiteral("PCriaTabelaFamilia TAB: FAMILIA CAMP:"), [&] {
    b1311_colunas(m, "FAMILIA", {"CODIGO VARCHAR2 NN", "DESCRICAO VARCHAR30 NN", "RECEITASOBRIGATORIAS NUMERICO =0"});
    b1311_chave(m, "FAMILIA", "PK_CODFAMILIA", "CODIGO");
  });
  const QString tituloPedido = QStringLiteral("fbAtualizaEstruturaIndex TAB: STATUSPEDIDO  CAMP:");
  b1402_guardado(m, tituloPedido, [&] {
    b1311_colunas(m, "STATUSPEDIDO", {"CODIGO VARCHAR2 NN", "DESCRICAO VARCHAR15 NN"});
    b1311_chave(m, "STATUSPEDIDO", "PK_CODSTATUSPEDIDO", "CODIGO");
    b1402_semeia(m, QStringLiteral("STATUSPEDIDO"), tituloPedido,
                 {{"01", "NÃO ENTREGUE"}, {"02", "ENTREGUE"}, {"03", "CANCELADO"}});
  });
  b1402_guardado(m, QStringLiteral("PCriaTabelaStatusReceita TAB: STATUSRECEITA  CAMP:"), [&] {
    b1311_colunas(m, "STATUSRECEITA", {"CODIGO VARCHAR2 NN", "DESCRICAO VARCHAR15 NN"});
    b1311_chave(m, "STATUSRECEITA", "PK_CODSTATUSRECEITA", "CODIGO");
    b1402_semeia(m, QStringLiteral("STATUSRECEITA"), QStringLiteral("PInsereStatusReceita TAB: STATUSRECEITA  CAMP:"),
                 {{"01", "STAND BY"},
                  {"02", "NO LABORATORIO"},
                  {"03", "SERVIÇO PRONTO"},
                  {"04", "ENTREGUE"},
                  {"05", "CANCELADO"}});
  });
  b1402_guardado(m, QStringLiteral("PCriaTabelaReceitaOftalmologica TAB: RECEITAOFTALMOLOGICA  CAMP:"), [&] {
    b1311_colunas(m, "RECEITAOFTALMOLOGICA", {"CODIGO VARCHAR8 NN", "CODCABRECEITAOFT VARCHAR8 NN"});
    for (const char* lente : {"LOD_", "LOE_", "POD_", "POE_"}) {
      const QString p = QString::fromLatin1(lente);
      const QByteArray colunas[] = {(p + "CODPROD VARCHAR6").toLatin1(),      (p + "CODGRADE VARCHAR4").toLatin1(),
                                    (p + "LENTEEQUILIBRIO INTEIRO =0").toLatin1(), (p + "ESFERICO NUMERICO").toLatin1(),
                                    (p + "CILINDRICO NUMERICO").toLatin1(),     (p + "EIXO NUMERICO").toLatin1(),
                                    (p + "DP NUMERICO").toLatin1(),             (p + "AP NUMERICO").toLatin1(),
                                    (p + "PRISMA NUMERICO").toLatin1()};
      for (const QByteArray& c : colunas) PGaranteColunasNovas(m, QStringLiteral("RECEITAOFTALMOLOGICA"), {c.constData()});
    }
    b1311_chave(m, "RECEITAOFTALMOLOGICA", "PK_CODRECEITAOFT", "CODIGO");
    // The lens lines carry no foreign key to their header: the header is
    // keyed by code and branch from step 14.07 on, and a reference by code
    // alone would hold that key back.
  });
  b1402_guardado(m, QStringLiteral("PCriaTabelaCab_ReceitaOftalmologica TAB: CAB_RECEITAOFTALMOLOGICA  CAMP:"), [&] {
    // A header starts in the first seeded status, "01": a bare "1" names no
    // status and the status reference below would refuse the header.
    b1311_colunas(m, "CAB_RECEITAOFTALMOLOGICA",
                  {"CODIGO VARCHAR8 NN", "CODPEDIDO CHAR8 NN", "CODEMPRESA CHAR2 NN", "TIPOPEDIDO CHAR8 NN",
                   "DATAPROGLABORATORIO DATA NN", "DATASAIDALABORATORIO DATA", "CODSTATUSRECEITA VARCHAR2 NN =01",
                   "DATAENTREGARECEITA DATA", "DATARECEITA DATA NN", "CODCLIENTE VARCHAR8 NN",
                   "CODMEDICO VARCHAR8 NN", "TRATAMENTO VARCHAR60", "COR VARCHAR30", "OBSERVACAO VARCHAR100",
                   "AGUARDANDORECEITA INTEIRO =0"});
    b1311_chave(m, "CAB_RECEITAOFTALMOLOGICA", "PK_CODCABRECEITAOFT", "CODIGO");
    b1311_fk(m, "FK_CABRECECEITA_STATUSRECEITA", "CAB_RECEITAOFTALMOLOGICA", "CODSTATUSRECEITA", "STATUSRECEITA",
             "CODIGO");
    b1311_fk(m, "FK_CABRECECEITA_MEDICO", "CAB_RECEITAOFTALMOLOGICA", "CODMEDICO", "MEDICO", "CODIGO");
  });
  b1311_colunas(m, "PRODUTO", {"CODFAMILIA VARCHAR2"});
  b1311_colunas(m, "PARACAD", {"GRAVARRECEITAS VARCHAR1 =C", "CODMEDICOEMP NUMERICO =0"});
  b1311_colunas(m, "PEDIDOC", {"CODSTATUSPEDIDO VARCHAR2", "DATAPREVISTAENTREGA DATA", "DATAENTREGARECEITA DATA"});
  b1311_colunas(m, "PRODGRADE", {"CODGRADEBAIXAR VARCHAR4"});
  b1311_fk(m, "FK_PEDIDOSTATUS", "PEDIDOC", "CODSTATUSPEDIDO", "STATUSPEDIDO", "CODIGO");
  b1311_fk(m, "FK_PRODUTOFAMILIA", "PRODUTO", "CODFAMILIA", "FAMILIA", "CODIGO");
}

// ---- BANCO 14.02 ----

namespace {

// The customer's address follows the NF-e address parts: the street, ", "
// and the number, then " " and the complement where there is one, cut to the
// column's 60 characters. A part left NULL is taken as empty, so that a
// missing number never blanks the address.
const char* const kEnderecoCliente =
  "BEGIN\r\n"
  "  IF ((COALESCE(NEW.ENDERECONFE, '') <> '') OR (COALESCE(NEW.NUMERONFE, '') <> '') OR\r\n"
  "      (COALESCE(NEW.COMPLEMENTONFE, '') <> '')) THEN\r\n"
  "    UPDATE CLIENTE C SET C.ENDERECO = SUBSTRING(COALESCE(NEW.ENDERECONFE, '') || ', ' ||\r\n"
  "        COALESCE(NEW.NUMERONFE, '') ||\r\n"
  "        IIF(COALESCE(NEW.COMPLEMENTONFE, '') <> '', ' ' || NEW.COMPLEMENTONFE, '') FROM 1 FOR 60)\r\n"
  "     WHERE C.CODCLIENTE = NEW.CODCLIENTE;\r\n"
  "END";

} // namespace

void pAtualizaScript1402(TAtualizaBaseDados& m, const QString&, bool)
{
  b1311_colunas(m, "PARAVEN2", {"TIPODOCTONF VARCHAR2"});
  b1311_colunas(m, "PARANF", {"EMITEBOLETANFVISTA VARCHAR1 =N"});
  b1311_colunas(m, "PARACAD", {"ALTERAPRECOETIQUETA VARCHAR1 =S"});
  PCriaTabelasReceitaOftalmologica(m);
  b1311_colunas(m, "NFENTRI", {"ALIQINTERNAST NUMERICO =0"});
  b1311_colunas(m, "PARAORC", {"INFORMASENHAVENDEDOR VARCHAR1 =N"});
  b1311_colunas(m, "PARANF", {"UTILIZAREDF VARCHAR1 =N"});
  b1311_colunas(m, "COMPLNFREDF",
                {"CODEMPRESA CHAR2 NN", "NUMNF CHAR8 NN", "SERIE CHAR2 NN", "IDREDF INTEIRO", "MOTIVOCANC VARCHAR250"});
  b1311_gerador(m, "G_IDREDF");
  b1311_colunas(m, "PARANF", {"GERARRECDEVNFLIQ VARCHAR1 =N"});
  b1311_chave(m, "COMPLNFREDF", "PK_COMPLNFREDF", "CODEMPRESA,NUMNF,SERIE");
  b1311_colunas(m, "NFENTRC", {"DESCBASEICMSST VARCHAR1 =N", "DESCBASEICMSSTFORANF VARCHAR1 =N"});
  b1311_colunas(m, "NFECERT", {"CODEMPRESA CHAR2 NN", "TEXTOCERTIFICADO BLOB50"});
  b1311_chave(m, "NFECERT", "PK_NFECERT", "CODEMPRESA");
  b1311_colunas(m, "NFENOMECOMP", {"NOMECOMPUTADOR CHAR30", "CODEMPRESA CHAR2 NN"});
  b1311_chave(m, "NFENOMECOMP", "PK_NFENOMECOMP", "CODEMPRESA");
  b1311_colunas(m, "ORCCABE", {"GERARESERVA VARCHAR1"});
  m.PExcluirPK(QStringLiteral("MVLOTES"));
  b1311_chave(m, "MVLOTES", "PK_MVLOTES", "CODEMPRESA,TIPOMOV,DOCUMENTO,CODPROD,CODLOTE,DOCTOORIG");
  // The SMTP password columns keep what the settings window writes: the
  // password in the program's credential code, never in clear; nothing here
  // reads or reports them.
  b1311_colunas(m, "PARACAD",
                {"OBRIGALIMITECREDITO VARCHAR1 =N", "COMISSAOFORNECEDOR INTEIRO =0", "NOMEREMETENTESMTP VARCHAR50",
                 "EMAILREMETENTESMTP VARCHAR50", "SERVIDORSMTP VARCHAR50", "PORTASMTP INTEIRO =0",
                 "REQUERAUTENTSMTP VARCHAR1", "USUARIOAUTENTSMTP VARCHAR50", "SENHAAUTENTSMTP VARCHAR50",
                 "ASSINATURASMTP BLOB50"});
  b1311_colunas(m, "PARAORC", {"PRAZOPRIORIDADEPARCAVULSA VARCHAR3"});
  b1311_colunas(m, "DOCUPAGFATURA", {"HISTORICO VARCHAR60"});
  b1311_colunas(m, "FORNECE", {"COMISSAO NUMERICO"});
  b1311_colunas(m, "CONFIGEMAIL",
                {"USUARIO VARCHAR10 NN", "NOMEREMETENTESMTP VARCHAR50", "EMAILREMETENTESMTP VARCHAR50",
                 "SERVIDORSMTP VARCHAR50", "PORTASMTP INTEIRO =0", "REQUERAUTENTSMTP VARCHAR1",
                 "USUARIOAUTENTSMTP VARCHAR50", "SENHAAUTENTSMTP VARCHAR50", "ASSINATURASMTP BLOB50"});
  b1311_chave(m, "CONFIGEMAIL", "PK_CONFIGEMAIL", "USUARIO");
  b1311_colunas(m, "PARANFE", {"IMPREFERENCIA VARCHAR1"});
  b1311_colunas(m, "CST", {"TIPOICMSDAPISAIDA VARCHAR2"});
  b1311_colunas(m, "PARANF", {"SOLICITAVLRTOTALITEMNFENT VARCHAR1 =N"});
  m.fbAtualizaTrigger(QStringLiteral("COMPCLIE"), QStringLiteral("COMPCLIE_AI0"), ttAfterInsert,
                      QString::fromLatin1(kEnderecoCliente));
  m.fbAtualizaTrigger(QStringLiteral("COMPCLIE"), QStringLiteral("COMPCLIE_AU0"), ttAfterUpdate,
                      QString::fromLatin1(kEnderecoCliente));
  b1311_colunas(m, "PRODUCMATPRIMAI", {"CODPRODPRODUCAO VARCHAR6"});
  b1311_colunas(m, "PARANFE", {"CONTINGENCIA VARCHAR1 =N", "VERSAOCONTIGXML VARCHAR10"});
  b1311_colunas(m, "COMPLNFE",
                {"XMLCONTINGRETORNO BLOB50", "STATUSCONTING VARCHAR3", "PROTOCOLOCONTING VARCHAR20",
                 "DATAHORACONTING DATA"});
  // The national contingency services: homologation first, then production.
  for (const QString& amb : {QStringLiteral("2"), QStringLiteral("1")}) {
    const QString base = amb == QLatin1String("1") ? "https://" + FHostsServicosNFe().value(QStringLiteral("RF.P"))
                                                   : "http://" + FHostsServicosNFe().value(QStringLiteral("RF.H"));
    PAlterarWebServiceSemVersao(m, QStringLiteral("RF"), QStringLiteral("1"), amb, base + "/SCERecepcaoRFB/SCERecepcaoRFB.asmx");
    PAlterarWebServiceSemVersao(m, QStringLiteral("RF"), QStringLiteral("2"), amb, base + "/SCEConsultaRFB/SCEConsultaRFB.asmx");
  }
  PAlterarParaNFeXsd(m, QStringLiteral("DPC"), QStringLiteral("1"), QStringLiteral("leiauteDPEC_v1.01.xsd"));
  PAlterarParaNFeXsd(m, QStringLiteral("DPC"), QStringLiteral("2"), QStringLiteral("envDPEC_v1.01.xsd"));
  PAtualizaCampoParaNfe(m, QStringLiteral("VERSAOCONTIGXML"), QStringLiteral("1.01"));
  PAlterarParaNFeXsd(m, QStringLiteral("CDP"), QStringLiteral("1"), QStringLiteral("leiauteDPEC_v1.01.xsd"));
  PAlterarParaNFeXsd(m, QStringLiteral("CDP"), QStringLiteral("2"), QStringLiteral("consDPEC_v1.01.xsd"));
  b1311_colunas(m, "OCCABEC", {"FECHADO VARCHAR1"});
  b1311_colunas(m, "PAISES", {"CODPAIS CHAR4 NN", "NOMEPAIS VARCHAR60 NN"});
  b1311_chave(m, "PAISES", "PK_PAISES", "CODPAIS");
  b1311_colunas(m, "CLIENTE", {"CODPAIS VARCHAR4"});
  b1311_colunas(m, "COMPLNFE", {"UFLOCEMBARQUE VARCHAR2", "NOMELOCEMBARQUE VARCHAR60"});
}

// ---- BANCO 14.12 ----

void PAtualizaTabelaCSOSN(TUtilsAtualizaBD& m)
{
  const QList<TLinhaCodigo> linhas = FLinhasTabelaCodigos(QStringLiteral("CSOSN"));
  for (const char* origem : {"0", "1", "2"})
    for (const TLinhaCodigo& l : linhas) {
      const QString codigo = QString::fromLatin1(origem) + l.codigo;
      TConsulta existe(m.conexao());
      existe.setSQL(QStringLiteral("SELECT 1 FROM CSOSN WHERE CODCSOSN = :CODIGO"));
      existe.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
      existe.Open();
      if (!existe.IsEmpty()) continue;
      existe.Close();
      const QString titulo = "pAtualizaScript1907/PIncluiCSOSN TAB: CSOSN DESC: " + l.descricao;
      try {
        TConsulta q(m.conexao());
        q.setSQL(QStringLiteral("INSERT INTO CSOSN (CODCSOSN, DESCRICAO) VALUES (:CODIGO, :DESCRICAO)"));
        q.ParamByName(QStringLiteral("CODIGO")).setAsString(codigo);
        q.ParamByName(QStringLiteral("DESCRICAO")).setAsString(l.descricao);
        m.PIniciaTransacao(1);
        q.ExecSQL();
        m.PConfirmaTransacao(1);
      } catch (const EErro& e) {
        try { m.PCancelaTransacao(1); } catch (const EErro&) {}
        m.PReportaErro(titulo, "Exceção: " + e.mensagem());
        throw;
      }
    }
}

namespace {

void b1412_icmsBaseReduzida(TUtilsAtualizaBD& m)
{
  if (m.FRetornaValorCampo(QStringLiteral("PARAFAT"), QStringLiteral("ICMSBASEREDUZIDA"), {}).trimmed() ==
      QLatin1String("S"))
    m.PExecutaSQL(QStringLiteral("UPDATE CDOPERC SET ICMSBASEREDUZIDA = 'S'"),
                  QStringLiteral("pAtualizaScript1412/PAtualizaIcmsBaseReduzida TAB: CdOperc "), false);
}

// The old reservation flag of the quotation parameters as the number the
// column now keeps: "S" reserves on saving (2), "N" never (3).
int b1412_geraReserva(const QString& antigo)
{
  const QChar c = antigo.isEmpty() ? QChar('3') : antigo.at(0);
  if (c == '0') return 0;
  if (c == '1') return 1;
  if (c == '2' || c == 'S') return 2;
  return 3;
}

} // namespace

void PDropCriaGeraReserva(TUtilsAtualizaBD& m)
{
  const QString titulo = QStringLiteral("pAtualizaScript1412/PDrop_Cria_GeraReserva TAB: PARAORC CAMP:GERARESERVA ");
  const QString t = QStringLiteral("PARAORC"), c = QStringLiteral("GERARESERVA");
  // The old flag is written down before its column goes and forgotten once
  // the number is in: a run cut short in between takes it from there.
  bool guardado = false;
  QString antigo = estados_atualizacao::FValorGuardado(m.conexao(), t, c, &guardado);
  const bool existe = m.FVerificaExiste(c, t, tvCampo);
  if (!existe && !guardado) {
    try {
      PGaranteColunas(m, t, {"GERARESERVA INTEIRO =3"});
    } catch (const EErro& e) {
      m.PReportaErro(titulo, "Exceção: " + e.mensagem());
    }
    return;
  }
  if (!guardado) {
    // Already the number (the step ran, or the table has the later shape).
    if (m.FDominioCampo(t, c) == QLatin1String("INTEIRO")) return;
    TConsulta q(m.conexao());
    q.setSQL(QStringLiteral("SELECT FIRST 1 CAST(GERARESERVA AS VARCHAR(10)) FROM PARAORC"));
    q.Open();
    antigo = q.IsEmpty() || q.Fields(0).IsNull() ? QStringLiteral("3") : q.Fields(0).AsString().trimmed();
    q.Close();
    estados_atualizacao::PGuardaValor(m.conexao(), t, c, antigo);
  }
  if (existe && m.FDominioCampo(t, c) != QLatin1String("INTEIRO"))
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PARAORC DROP GERARESERVA;"), titulo, false);
  PGaranteColunas(m, t, {"GERARESERVA INTEIRO =3"});
  TConsulta u(m.conexao());
  u.setSQL(QStringLiteral("UPDATE PARAORC SET GERARESERVA = :VALOR"));
  u.ParamByName(QStringLiteral("VALOR")).setAsInteger(b1412_geraReserva(antigo));
  m.PIniciaTransacao(1);
  u.ExecSQL();
  m.PConfirmaTransacao(1);
  estados_atualizacao::PEsqueceValor(m.conexao(), t, c);
}

namespace {

void b1412_prateia(TUtilsAtualizaBD& m)
{
  try {
    TConsulta q(m.conexao());
    q.setSQL(FTextoPrateiaDescNfSaidI());
    m.PIniciaTransacao(1);
    q.ExecSQL();
    m.PConfirmaTransacao(1);
  } catch (const EErro& e) {
    try { m.PCancelaTransacao(1); } catch (const EErro&) {}
    m.PReportaErro(
      QStringLiteral("pAtualizaScript1412/PAlteraProcedurePRateia_Desc_NFSaidI PROCEDURE: PRATEIA_DESC_NFSAIDI  CAMP:"),
      "Exceção: " + e.mensagem());
  }
}

void b1412_versaoXml(TUtilsAtualizaBD& m)
{
  m.PExecutaSQL(QStringLiteral("UPDATE PARANFEWS SET VERSAOXML = '2.00' WHERE VERSAOXML IS NULL"),
                QStringLiteral("pAtualizaScript1412/PAtualizaNFeVersaoXML TAB: ParaNfeWS CAMP: VersaoXML "), false);
  m.fbAtualizaNotNull(QStringLiteral("PARANFEWS"), QStringLiteral("VERSAOXML"), QStringLiteral("NOT NULL"));
}

void b1412_retiraIdNfe(TUtilsAtualizaBD& m)
{
  const QString t = QStringLiteral("PARANFE");
  const bool comId = m.FVerificaExiste(QStringLiteral("IDNFE"), t, tvCampo);
  // Without IDNFE there is nothing to do, unless a run cut short after the
  // column went left the table without its key.
  if (!comId && (!m.FVerificaExiste({}, t, tvTabela) || !m.FNomeChavePrimaria(t).isEmpty())) return;
  PGaranteColunas(m, t, {"CODEMPRESA CHAR2 NN"});
  const QString titulo = QStringLiteral("pAtualizaScript1412/PRetirarCampoIDNFE TAB: PARANFE CAMP: PK_PARANFE ");
  if (comId) {
    if (!m.FNomeChavePrimaria(t).isEmpty())
      m.PExecutaSQL("ALTER TABLE PARANFE DROP CONSTRAINT " + m.FNomeChavePrimaria(t), titulo, false);
    m.PExecutaSQL(QStringLiteral("ALTER TABLE PARANFE DROP IDNFE"), titulo, false);
  }
  m.PExecutaSQL(QStringLiteral("ALTER TABLE PARANFE ADD CONSTRAINT PK_PARANFE PRIMARY KEY (CODEMPRESA)"), titulo, false);
}

void b1412_genPdvPorEmpresa(TUtilsAtualizaBD& m)
{
  if (!m.FVerificaExiste(QStringLiteral("IMPORTAPEDIDO"), QStringLiteral("PARAMECF"), tvCampo)) return;
  QStringList empresas;
  try {
    empresas = FLinhasDoPasso(m, QStringLiteral("SELECT CODEMPRESA FROM PARAMECF WHERE IMPORTAPEDIDO = 'S'"), '|');
  } catch (const EErro& e) {
    m.PReportaErro(QStringLiteral("pAtualizaScript1412/PAtualizaGenPDVPorEmpresa TAB: ParamECF "),
                   "Erro ao verificar tabela: " + e.mensagem());
    return;
  }
  if (empresas.isEmpty()) return;
  TGenPDV gen(m.conexao());
  const qint64 ultimo = gen.UltimoCodPedido(QString(), false);
  for (const QString& empresa : empresas) {
    const QString nome = "GENPDV" + empresa;
    try {
      m.PIniciaTransacao(1);
      const bool criado = gen.CriaGenerator(nome);
      m.PConfirmaTransacao(1);
      if (criado) {
        m.PIniciaTransacao(1);
        gen.AtualizaGenerator(nome, ultimo, false);
        m.PConfirmaTransacao(1);
      }
    } catch (const EErro& e) {
      try { m.PCancelaTransacao(1); } catch (const EErro&) {}
      m.PReportaErro(QStringLiteral("pAtualizaScript1412/PAtualizaGenPDVPorEmpresa GEN: ") + nome,
                     "Erro ao gerar generator: " + e.mensagem());
    }
  }
}

} // namespace

void pAtualizaScript1412(TAtualizaBaseDados& m, const QString&, bool)
{
  b1311_colunas(m, "COMPPEDIDOC", {"CODPROF VARCHAR5", "COMISSAOPROF NUMERICO"});
  b1311_colunas(m, "PARAPDV", {"MOSTRAPROFISSIONAL VARCHAR1 =N"});
  b1311_colunas(m, "TIPOPROFISSIONAL", {"CODTIPOPROF VARCHAR3 NN", "CODEMPRESA VARCHAR2 NN", "DESCTIPOPROF VARCHAR30 NN"});
  b1311_chave(m, "TIPOPROFISSIONAL", "PK_TIPOPROFISSIONAL", "CODTIPOPROF");
  b1311_colunas(m, "PROFISSIONAL",
                {"CODPROF VARCHAR5 NN", "CODTIPOPROF VARCHAR3", "CODEMPRESA VARCHAR2 NN", "ATIVO VARCHAR1 =S",
                 "COMISSAO NUMERICO", "NOME VARCHAR40 NN", "ENDERECO VARCHAR60", "BAIRRO VARCHAR30",
                 "CODCIDADE VARCHAR5", "ESTADO VARCHAR2", "CEP VARCHAR8", "TELEFONE VARCHAR15", "CELULAR VARCHAR15",
                 "FAX VARCHAR15", "EMAIL VARCHAR60", "DT_NASCIMENTO DATA", "PESSOA_FJ VARCHAR1 NN",
                 "CGCCPF VARCHAR18 NN", "INSCEST VARCHAR15", "RG VARCHAR15"});
  b1311_chave(m, "PROFISSIONAL", "PK_PROFISSIONAL", "CODPROF");
  b1311_colunas(m, "PRODUTODETALHE",
                {"ALIQPIS NUMERICO", "PIS_CST VARCHAR2", "PIS_ST INTEIRO =0", "ALIQCOFINS NUMERICO",
                 "COFINS_CST VARCHAR2", "COFINS_ST INTEIRO =0"});
  b1311_colunas(m, "PARANFE", {"ORDENARITENSPOR VARCHAR1 =0"});
  b1311_seHouver(m, "PARARENTABILIDADE", {"TIPOCOMISSAO INTEIRO =0"});
  b1311_colunas(m, "PARAVEN2", {"IMPRIMEGARANTIANF VARCHAR1 =S"});
  b1311_colunas(m, "CSOSN", {"CODCSOSN VARCHAR4 NN", "DESCRICAO VARCHAR80"});
  b1311_chave(m, "CSOSN", "PK_CSOSN", "CODCSOSN");
  PAtualizaTabelaCSOSN(m);
  b1311_colunas(m, "PRODUTODETALHE", {"CODCSOSN VARCHAR4"});
  b1311_colunas(m, "NFSAIDI", {"CODCSOSN VARCHAR4"});
  b1311_colunas(m, "PEDIDOI", {"CODCSOSN VARCHAR4"});
  b1311_colunas(m, "NFENTRC", {"SERIE VARCHAR3"});
  b1311_colunas(m, "FILIAIS", {"SIGLA VARCHAR5"});
  b1311_colunas(m, "CDOPERC", {"ICMSBASEREDUZIDA VARCHAR1 =N"});
  b1412_icmsBaseReduzida(m);
  b1311_colunas(m, "PRODUTODETALHE", {"PRECOMAXVENDA NUMERICO"});
  b1311_colunas(m, "FILIAIS", {"FAX VARCHAR12"});
  b1311_seHouver(m, "COMPLNF",
                 {"NUMERONFE VARCHAR5", "COMPLEMENTONFE VARCHAR60", "CODPAIS VARCHAR4", "PESSOA_FJ VARCHAR1",
                  "EMAIL VARCHAR60"});
  b1311_colunas(m, "PARAORC", {"RUD_APENASVENDEDOR INTEIRO =0", "RUD_APENASVENDEDOR12 INTEIRO =0"});
  b1311_seHouver(m, "INUTILIZACAONFE", {"SERIE CHAR2", "DATA DATA"});
  PDropCriaGeraReserva(m);
  b1311_colunas(m, "CADPREVPAGCC",
                {"CENTROCUSTO CHAR7 NN", "CONTACXA CHAR7 NN", "DATAINI DATA NN", "DATAFIM DATA NN", "VALORPREV NUMERICO"});
  b1311_chave(m, "CADPREVPAGCC", "PK_CADPREVPAGCC", "CENTROCUSTO,CONTACXA,DATAINI,DATAFIM");
  b1311_colunas(m, "SANGRIA", {"ID_ROTINA_ORIGEM INTEIRO", "TIPO_VALOR INTEIRO =0"});
  b1311_colunas(m, "COMPLNFE", {"TIPOAMBIENTE VARCHAR1"});
  b1311_colunas(m, "LOTENFSE", {"TIPOAMBIENTE VARCHAR1"});
  b1311_colunas(m, "CONTSER", {"ULTIMOMOV INTEIRO"});
  b1311_colunas(m, "NFENTRC", {"HORAENTR VARCHAR5", "NFEIMP INTEIRO =0", "VERSAOIMP VARCHAR6"});
  b1311_colunas(m, "NFENTRI", {"CONSVALORITEM INTEIRO =1"});
  b1311_colunas(m, "PARANFEIMP",
                {"CODIGO INTEIRO NN", "CODEMPRESA CHAR2 NN", "VERSAOLAYOUT VARCHAR10", "DIRETORIOXSD VARCHAR100"});
  b1311_colunas(m, "PARANFEIMPXSD",
                {"CODIGO INTEIRO NN", "CODEMPRESA CHAR2 NN", "CODPARANFEIMP INTEIRO NN", "ORDEM INTEIRO",
                 "NOMEARQUIVO VARCHAR50"});
  b1311_chave(m, "PARANFEIMP", "PK_PARANFEIMP", "CODIGO,CODEMPRESA");
  b1311_chave(m, "PARANFEIMPXSD", "PK_PARANFEIMPXSD", "CODIGO,CODEMPRESA,CODPARANFEIMP");
  b1412_prateia(m);
  b1311_colunas(m, "CDOPERC", {"IPINFNAODESTACA VARCHAR1"});
  b1311_seHouver(m, "COMPLNF", {"INSCMUNICIPAL VARCHAR15"});
  b1311_colunas(m, "PARANFSE", {"CERTIFICADOA3 CHAR1 NN =N"});
  b1311_colunas(m, "PARAREC", {"ESTORNOAGRUPDOCGERENTE VARCHAR1 NN =N"});
  b1311_colunas(m, "CADUSUA", {"IMPRIMEVENDAAPRAZO VARCHAR1 NN =S"});
  b1311_colunas(m, "CDOPERC", {"STNFNAODESTACA VARCHAR1 NN =N"});
  b1311_colunas(m, "CREDITOS", {"FORMORIGEMREGISTRO VARCHAR50"});
  b1311_seHouver(m, "PRETERC", {"NUMORDMOVIREC VARCHAR12"});
  b1311_colunas(m, "PARACXA", {"ABERTCXA_TURNO INTEIRO =0"});
  b1311_colunas(m, "TURNO",
                {"CODIGO VARCHAR2 NN", "DESCRICAO VARCHAR50 NN", "HORAINICIAL VARCHAR5", "HORAFINAL VARCHAR5"});
  b1311_colunas(m, "ABERTURACAIXA", {"CODTURNO VARCHAR2"});
  b1311_colunas(m, "SANGRIA", {"CODTURNO VARCHAR2"});
  b1311_colunas(m, "MOVIMEN", {"CODTURNO VARCHAR2"});
  b1311_colunas(m, "FECHACXAC", {"CODTURNO VARCHAR2 NN"});
  b1311_colunas(m, "FECHACXAI",
                {"CODTURNO VARCHAR2 NN", "DIFERENCA NUMERICO", "QTDEPEDIDOS INTEIRO", "TIPOAGENTE INTEIRO =0"});
  b1311_chave(m, "TURNO", "PK_TURNO", "CODIGO");
  // The closing's items refer to their closing by its key: that reference
  // goes while the keys change and comes back over the new columns.
  PExecutaSemRelatar(m, QStringLiteral("ALTER TABLE FECHACXAI DROP CONSTRAINT FK_FECHACXAI_FECHACXAC"));
  b1311_chave(m, "FECHACXAC", "PK_FECHACXAC", "CODEMPRESA,DATAMOVIMENTO,USUARIO,CODTURNO");
  b1311_chave(m, "FECHACXAI", "PK_FECHACXAI", "CODEMPRESA,DATAMOVIMENTO,USUARIO,CODFORMA,CODPRAZO,CODAGENTE,CODTURNO");
  b1311_fk(m, "FK_FECHACXAI_FECHACXAC", "FECHACXAI", "CODEMPRESA,DATAMOVIMENTO,USUARIO,CODTURNO", "FECHACXAC",
           "CODEMPRESA,DATAMOVIMENTO,USUARIO,CODTURNO");
  b1311_colunas(m, "PARANF", {"ALTERARUNIDENTR INTEIRO =0"});
  b1311_colunas(m, "NFENTRI", {"FATORCONVERSAO NUMERICO", "FATCONV_OPERACAO VARCHAR1"});
  b1311_colunas(m, "PARANFEXSD", {"VERSAOXML VARCHAR5"});
  b1311_colunas(m, "PARANFEWS", {"VERSAOXML VARCHAR5"});
  PAlteraParaNfeWSv200(m);
  PAlteraParaNFeXSDv200(m);
  b1412_versaoXml(m);
  PAlterarParaNFEv110_200(m);
  b1412_retiraIdNfe(m);
  b1412_genPdvPorEmpresa(m);
  m.fbAtualizaEstruturaDominio(QStringLiteral("VARCHAR11"), QStringLiteral("VARCHAR(11)"));
  b1311_colunas(m, "FILIAIS",
                {"CPFCONTADOR VARCHAR11", "CNPJCONTADOR VARCHAR14", "CEPCONTADOR VARCHAR9", "ENDERECOCONTADOR VARCHAR60",
                 "NUMENDCONTADOR VARCHAR10", "COMPLENDCONTADOR VARCHAR50", "BAIRROCONTADOR VARCHAR60",
                 "FONECONTADOR VARCHAR10", "FAXCONTADOR VARCHAR10", "EMAILCONTADOR VARCHAR30",
                 "CODCIDADECONTADOR VARCHAR5"});
  b1311_colunas(m, "PARAMSPED",
                {"PERIODOAPURACAOIPI INTEIRO", "USUARIOCONTRIBUINTEIPI VARCHAR1 =N", "PERFILARQUIVOFISCAL VARCHAR1 =A"});
  if (!b1311_tabela(m, "NFENTRCCOMPL")) {
    b1311_colunas(m, "NFENTRCCOMPL", {"CODEMPRESA CHAR2 NN", "CODFORNEC CHAR6 NN", "NUMERONF CHAR7 NN"});
    m.fbAtualizaCampo(QStringLiteral("NFENTRCCOMPL"), QStringLiteral("PRODMAT"), QStringLiteral("CHAR1"),
                      QStringLiteral("NOT NULL CHECK (ProdMat in ('P', 'M'))"), {});
  }
  b1311_colunas(m, "NFENTRCCOMPL",
                {"ALIQICMS NUMERICO", "CLASSECONSUMO VARCHAR2", "TIPOLIGACAO INTEIRO", "GRUPOTENSAO VARCHAR2",
                 "TIPOASSINANTE INTEIRO"});
  b1311_chave(m, "NFENTRCCOMPL", "PK_NFENTRCCOMPL", "CODEMPRESA,CODFORNEC,NUMERONF,PRODMAT");
  b1311_colunas(m, "PDVFISC", {"NUMEROMAQUINA VARCHAR4"});
  b1311_colunas(m, "PRODUTO", {"TIPOLISTA VARCHAR1"});
}

// ---- The series and date of voided NF-e numbers ----

void pAtualizaNFeInutilizada(TAtualizaBaseDados& m, const QString&, bool)
{
  const QString t = QStringLiteral("INUTILIZACAONFE");
  if (!m.FVerificaExiste({}, t, tvTabela)) return;
  for (const char* c : {"IDINUTILIZACAONFE", "XMLRETORNO", "STATUS", "SERIE", "DATA"})
    if (!m.FVerificaExiste(QString::fromLatin1(c), t, tvCampo)) return;
  TConsulta q(m.conexao());
  q.setSQL(QStringLiteral("SELECT IDINUTILIZACAONFE, XMLRETORNO FROM INUTILIZACAONFE "
                          "WHERE DATA IS NULL AND SERIE IS NULL AND STATUS = 'A' ORDER BY IDINUTILIZACAONFE"));
  q.Open();
  struct TLinha {
    int id;
    QString retorno;
  };
  QList<TLinha> linhas;
  for (q.First(); !q.Eof(); q.Next()) linhas.append({q.Fields(0).AsInteger(), q.Fields(1).AsString()});
  q.Close();
  // The rows are written in order in the step's transaction, which commits
  // with the step's record: an answer without a valid receipt time ends the
  // step there, nothing of this run is kept, and the next update takes the
  // rows again.
  m.PIniciaTransacao(1);
  for (const TLinha& l : linhas) {
    const QString serie = FExtraiValorTag(QStringLiteral("<serie>"), QStringLiteral("</serie>"), l.retorno);
    const QString recibo = FExtraiValorTag(QStringLiteral("<dhRecbto>"), QStringLiteral("</dhRecbto>"), l.retorno);
    const QDateTime data = FConverteDataHoraXML(recibo);
    if (!data.isValid()) throw EErro("'" + recibo + QString::fromUtf8("' não é uma data e hora válida"));
    TConsulta u(m.conexao());
    u.setSQL(QStringLiteral("UPDATE INUTILIZACAONFE SET SERIE = :pSerie, DATA = :pData WHERE IDINUTILIZACAONFE = :pID"));
    u.ParamByName(QStringLiteral("pSerie")).setAsString(serie);
    u.ParamByName(QStringLiteral("pData")).setAsDateTime(QDateTime(data.date(), QTime(0, 0)));
    u.ParamByName(QStringLiteral("pID")).setAsInteger(l.id);
    u.ExecSQL();
  }
}

void PRegistraPassosBanco1311(TRegistroPassosAnteriores& r)
{
  using P = TMomentoPasso;
  r.adiciona(P::Passos, 97, QString::fromUtf8(FListaAnterior()[96].nome), true, pAtualizaScript1311);
  r.adiciona(P::Passos, 98, QString::fromUtf8(FListaAnterior()[97].nome), true, pAtualizaScript1402);
  r.adiciona({P::Passos, 100, QString::fromUtf8(FListaAnterior()[99].nome), true, pAtualizaScript1412,
              QStringLiteral("Script 14.12")});
  r.adiciona({P::Passos, 101, QString::fromUtf8(FListaAnterior()[100].nome), true, pAtualizaNFeInutilizada,
              QStringLiteral("pAtualizaNFeInutilizada")});
}
