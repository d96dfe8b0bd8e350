#include "UEsquemaTeste.h"
#include "core/base/UExcecao.h"
#include "schema/steps/UPassosNovos2601.h"
#include "schema/steps/UPassosNovosSemNome.h"
#include "schema/steps/UCorrecoesRelease24.h"
#include "schema/steps/UListaAnterior.h"
#include "schema/steps/UPassosBanco1808.h"
#include "schema/steps/UPassosBanco2005.h"
#include "schema/steps/UPassosBanco2202.h"
#include "schema/steps/UPassosGtinOrdemCompra.h"
#include "schema/steps/UPassosBanco2801.h"
#include "schema/steps/UPassosBanco2810.h"
#include "schema/steps/UPassosCTeMDFe.h"
#include "schema/steps/UPassosCarteiras.h"
#include "schema/steps/URegistroPassos.h"
#include "schema/steps/UTabelasRelatorios.h"
#include "UFormatoDicionario.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include <QDir>
#include <QFile>
#include <algorithm>
#include <utility>

void EsquemaTeste::SetUp()
{
  m_recursoOriginal = TAtualizacaoBaseDados::recursoDicionario();
  TesteComBanco::SetUp();
  roteiro = TRoteiroMensagens::instalar();
}

void EsquemaTeste::TearDown()
{
  TAtualizacaoBaseDados::setRecursoDicionario(m_recursoOriginal);
  TMessageUtil::setApresentador(nullptr);
  TesteComBanco::TearDown();
}

TConexaoBanco* EsquemaTeste::cn() { return TConexao::get()->getConexao(); }

std::unique_ptr<TAtualizacaoBaseDados> EsquemaTeste::novoMotor(bool integracaoOffline)
{
  return std::make_unique<TAtualizacaoBaseDados>(
    cn(), [this](const QString& t, int p) { progresso << QString::number(p) + ": " + t; },
    [this](const QString& t, const QString& d) { erros << t + " | " + d; }, integracaoOffline);
}

void EsquemaTeste::semServicosDosPassosNovos()
{
  sql("DELETE FROM PARANFCEWS WHERE VERSAOXML = '4.00' OR (UFWS = 'RN' AND TIPOWS = 'Q' AND VERSAOXML = '3.10');"
      "DELETE FROM PARANFCEXSD WHERE IDNFCEXSD BETWEEN 6 AND 10");
}

void EsquemaTeste::sql(const QString& comandos, const QString& separador)
{
  // A transaction the engine left open for its next statement ends here.
  if (cn()->emTransacao()) cn()->confirmar();
  for (const QString& c : comandos.split(separador)) {
    if (c.trimmed().isEmpty()) continue;
    TConsulta q(cn());
    q.setParamCheck(false);
    q.setSQL(c);
    q.ExecSQL();
  }
}

QString EsquemaTeste::valor(const QString& consulta)
{
  TConsulta q(cn());
  q.setSQL(consulta);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0).AsString().trimmed();
}

namespace {
QStringList linhas(TConexaoBanco* c, const QString& consulta) { return teste::linhasConsulta(c, consulta); }
} // namespace

QString EsquemaTeste::retrato()
{
  QStringList r;
  // The columns, in the order of their tables and names: put in it here, as
  // the server's sort of the whole catalogue costs more than the reading.
  QStringList colunas = linhas(cn(), "SELECT RF.RDB$RELATION_NAME, RF.RDB$FIELD_NAME, RF.RDB$FIELD_SOURCE, "
                                     "RF.RDB$NULL_FLAG, RF.RDB$DEFAULT_SOURCE, RF.RDB$DESCRIPTION, RF.RDB$FIELD_POSITION "
                                     "FROM RDB$RELATION_FIELDS RF WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0");
  {
    // Table and column: the text before the first and the second "|".
    const auto chave = [](const QString& l) {
      const qsizetype a = l.indexOf('|');
      const qsizetype b = l.indexOf('|', a + 1);
      return std::pair<QStringView, QStringView>(QStringView(l).left(a), QStringView(l).mid(a + 1, b - a - 1));
    };
    std::sort(colunas.begin(), colunas.end(), [&](const QString& x, const QString& y) { return chave(x) < chave(y); });
  }
  r << colunas;
  r << linhas(cn(), "SELECT RDB$RELATION_NAME, RDB$FORMAT, RDB$DESCRIPTION FROM RDB$RELATIONS "
                    "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1");
  r << linhas(cn(), "SELECT I.RDB$INDEX_NAME, I.RDB$RELATION_NAME, I.RDB$INDEX_INACTIVE, I.RDB$UNIQUE_FLAG, "
                    "S.RDB$FIELD_NAME, S.RDB$FIELD_POSITION FROM RDB$INDICES I "
                    "JOIN RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = I.RDB$INDEX_NAME "
                    "WHERE COALESCE(I.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 6");
  r << linhas(cn(), "SELECT RDB$CONSTRAINT_NAME, RDB$CONSTRAINT_TYPE, RDB$RELATION_NAME, RDB$INDEX_NAME "
                    "FROM RDB$RELATION_CONSTRAINTS WHERE RDB$CONSTRAINT_TYPE <> 'NOT NULL' ORDER BY 1");
  r << linhas(cn(), "SELECT RDB$TRIGGER_NAME, RDB$RELATION_NAME, RDB$TRIGGER_INACTIVE, RDB$TRIGGER_TYPE, "
                    "RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1");
  r << linhas(cn(), "SELECT RDB$FIELD_NAME, RDB$FIELD_TYPE, RDB$FIELD_LENGTH, RDB$NULL_FLAG, RDB$DEFAULT_SOURCE "
                    "FROM RDB$FIELDS WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME NOT STARTING 'RDB$' "
                    "ORDER BY 1");
  r << linhas(cn(), "SELECT RDB$EXCEPTION_NAME, RDB$MESSAGE FROM RDB$EXCEPTIONS ORDER BY 1");
  r << teste::valoresDosGeradores(cn());
  // An empty table gives its name alone.
  const QSet<QString> vazias = teste::tabelasVazias(cn());
  for (const QString& t : linhas(cn(), "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS "
                                       "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1")) {
    r << t + ":";
    if (!vazias.contains(t)) r << linhas(cn(), "SELECT * FROM " + t + " ORDER BY 1");
  }
  return r.join('\n');
}

void EsquemaTeste::usaDicionario(const QByteArray& xml)
{
  const QString arquivo = QDir::current().absoluteFilePath("DICIONARIO-TESTE.XML");
  QFile f(arquivo);
  f.open(QIODevice::WriteOnly);
  f.write(xml);
  f.close();
  TAtualizacaoBaseDados::setRecursoDicionario(arquivo);
}

void EsquemaTeste::semProcedureFilaOffline()
{
  sql("EXECUTE BLOCK AS DECLARE N VARCHAR(63); BEGIN FOR SELECT DISTINCT TRIM(RDB$DEPENDENT_NAME) FROM RDB$DEPENDENCIES "
      "WHERE RDB$DEPENDED_ON_NAME = 'PGRAVA_MVINTEGGERAL' AND RDB$DEPENDENT_TYPE = 2 INTO N DO EXECUTE STATEMENT "
      "'DROP TRIGGER ' || N; END",
      "^");
  sql("DROP PROCEDURE PGRAVA_MVINTEGGERAL");
}

void EsquemaTeste::filaOfflineDoTeste()
{
  semProcedureFilaOffline();
  sql("RECREATE TABLE MVINTEGGERAL (ACAO VARCHAR(1), TABELA VARCHAR(40), CHAVE0 VARCHAR(40), CHAVE1 VARCHAR(40), "
      "CHAVE2 VARCHAR(40), CHAVE3 VARCHAR(40), CHAVE4 VARCHAR(40), CHAVE5 VARCHAR(40), CHAVE6 VARCHAR(40), "
      "CHAVE7 VARCHAR(40), CHAVE8 VARCHAR(40), CHAVE9 VARCHAR(40))\n/\n"
      "CREATE PROCEDURE PGRAVA_MVINTEGGERAL (A VARCHAR(1), T VARCHAR(40), C0 VARCHAR(40), C1 VARCHAR(40), "
      "C2 VARCHAR(40), C3 VARCHAR(40), C4 VARCHAR(40), C5 VARCHAR(40), C6 VARCHAR(40), C7 VARCHAR(40), "
      "C8 VARCHAR(40), C9 VARCHAR(40)) AS BEGIN INSERT INTO MVINTEGGERAL VALUES (:A, :T, :C0, :C1, :C2, :C3, :C4, "
      ":C5, :C6, :C7, :C8, :C9); END",
      "\n/\n");
}

bool EsquemaTeste::scriptGravado(const QString& nome)
{
  return valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = " + TUtilsAtualizaBD::QuotedStr(nome)) == "1";
}

void EsquemaTeste::rodaPendente(const QString& nome, void (*rotina)(TUtilsAtualizaBD&, const QString&, bool))
{
  sql("DELETE FROM SCRIPTS WHERE SCRIPT = " + TUtilsAtualizaBD::QuotedStr(nome));
  erros.clear();
  auto motor = novoMotor();
  rotina(*motor, nome, true);
}

void EsquemaTeste::semTabelas(const QStringList& tabelas)
{
  semLeitoresDe(tabelas);
  for (const QString& t : tabelas)
    if (valor("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = '" + t.toUpper() + "'") != "0")
      sql("DROP TABLE " + t);
}

void EsquemaTeste::semLeitoresDe(const QStringList& tabelas)
{
  // The triggers of other tables and the procedures that read them, and
  // what reads those in turn; taken away last-found first.
  QStringList achados;
  QStringList fronteira = tabelas;
  for (QString& t : fronteira) t = t.toUpper();
  while (!fronteira.isEmpty()) {
    QStringList nomes;
    for (const QString& n : fronteira) nomes << "'" + n + "'";
    fronteira.clear();
    for (const QString& d : teste::linhasConsulta(
           cn(), "SELECT DISTINCT TRIM(D.RDB$DEPENDENT_NAME), D.RDB$DEPENDENT_TYPE FROM RDB$DEPENDENCIES D WHERE "
                 "D.RDB$DEPENDED_ON_NAME IN (" + nomes.join(", ") + ") AND D.RDB$DEPENDENT_TYPE IN (2, 5) AND NOT "
                 "EXISTS (SELECT 1 FROM RDB$TRIGGERS T WHERE T.RDB$TRIGGER_NAME = D.RDB$DEPENDENT_NAME AND "
                 "T.RDB$RELATION_NAME = D.RDB$DEPENDED_ON_NAME)")) {
      if (achados.contains(d)) continue;
      achados << d;
      fronteira << d.section('|', 0, 0);
    }
  }
  for (qsizetype i = achados.size() - 1; i >= 0; --i) {
    const QStringList p = achados[i].split('|');
    try {
      sql((p.value(1) == QLatin1String("2") ? "DROP TRIGGER " : "DROP PROCEDURE ") + p.value(0));
    } catch (const EErro&) {
      // gone with an earlier one
    }
  }
}

void EsquemaTeste::atualizaDuasVezesSemMudanca()
{
  erros.clear();
  novoMotor()->PExecutaAtualizacao();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString antes = retrato();
  novoMotor()->PExecutaAtualizacao();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const QString depois = retrato();
  if (depois == antes) return;
  const QStringList a = antes.split('\n'), d = depois.split('\n');
  int relatadas = 0;
  for (qsizetype i = 0; i < qMax(a.size(), d.size()) && relatadas < 10; ++i)
    if (a.value(i) != d.value(i)) {
      ADD_FAILURE() << a.value(i).toStdString() << "  =>  " << d.value(i).toStdString();
      ++relatadas;
    }
}

QString scriptsIniciais(bool comNovos)
{
  QStringList r = {QStringLiteral("ATUALIZANDO BANCO 9.03A"), QStringLiteral("BANCO NO FORMATO DO DICIONARIO")};
  TRegistroPassosAnteriores passos;
  PRegistraPassosAnteriores(passos);
  // The entries of another module's code do not run in this program's.
  for (const auto& p : passos.doMomento(TMomentoPasso::Passos)) {
    const int posicao = int(p.ordem);
    const bool deModulo = posicao >= 1 && posicao <= FListaAnterior().size() &&
                          FListaAnterior()[posicao - 1].condicao != TCondicaoPassoAnterior::Sempre &&
                          FListaAnterior()[posicao - 1].condicao != TCondicaoPassoAnterior::DataApos30062016;
    if (!deModulo) r << p.nome;
  }
  // The report-design dictionary's parts, recorded by their step.
  for (const auto& parte : FPartesDicionarioRelatorios()) r << QString::fromLatin1(parte.nome);
  // The nested step of BANCO 18.08, recorded on its own.
  r << QString::fromLatin1(kPassoTpoDevolucao1808);
  // The nested step of BANCO 20.05, recorded on its own.
  r << QString::fromLatin1(kPassoPadraoTipoValorImp2005);
  // The nested step of BANCO 22.02, recorded on its own.
  r << QString::fromLatin1(kScriptParamEcf2202);
  // The named steps of the newer list.
  TRegistroPassosNovos novos;
  PRegistraPassosNovos(novos);
  for (const auto& p : novos.doMomento(TMomentoPasso::Passos))
    if (comNovos && !p.nome.isEmpty() && p.grava) r << p.nome;
  // The butchery tables whose cost factors were converted, each once.
  if (comNovos)
    r << FMarcaFatorCustoAcougue(QStringLiteral("SUBDIV_I")) << FMarcaFatorCustoAcougue(QStringLiteral("CADSUBDIVPROD"));
  // The C111 step waits for operation types that use one process (a new
  // database has none); the sale limit of PE records the name it composes.
  if (comNovos) {
    r.removeAll(kPassoRegC111Filiais);
    r << FNomeLimiteClienteVendaUF(QStringLiteral("PE"), false, 5000);
  }
  // The GTIN step waits for an active branch, and a new database gets its
  // first branch after the update of its creation: the next update records it.
  if (comNovos) r.removeAll(kPassoEnviarGtin);
  // The sub-steps of releases 28.01 and 28.10, recorded on their own (the
  // NSU adjustment of 28.01 finds no branch in a database from nothing, and
  // is never recorded there).
  if (comNovos)
    r << kPassoVarCoRelFrlListPr << kPassoMDFeSincrono << kPassoDesabilitaAgrupamentoItens
      << kPassoCadastrosTributarios << kPassoRemoveFkChistCtb << kPassoReplicaAliqIrrf << kPassoReplicaAliqIrrfCliente
      << kPassoModelosNfChave;
  // A routine that the list calls twice is recorded once.
  r.removeDuplicates();
  r.sort();
  return r.join(',');
}

QString scriptsIniciaisMais(const QStringList& outros)
{
  QStringList r = scriptsIniciais().split(',') + outros;
  r.sort();
  return r.join(',');
}
