// The older list of update steps: its entries, the walk and where it stops,
// how a step reacts to a failure, the switch of the offline-integration
// triggers around the DAV steps, and the update lock held from its start.
#include "UEsquemaTeste.h"
#include "core/sistema/UInfoMaquina.h"
#include "UFormatoDicionario.h"
#include "UListaAnteriorInteira.h"
#include "UOutraEstacao.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UInjecaoFalhas.h"
#include "core/sessao/USessao.h"
#include "schema/UAtualizaBaseDados.h"
#include "schema/steps/UPassosArquivoMorto.h"
#include <QDate>
#include <QSet>
#include <QTemporaryDir>
#include <atomic>
#include <thread>

using V = TVariantePassoAnterior;
using C = TCondicaoPassoAnterior;

TEST(ListaAnteriorEntradas, NaOrdemComNomesExatos)
{
  const auto& lista = FListaAnterior();
  ASSERT_EQ(lista.size(), 167);
  QSet<QString> nomes;
  QMap<V, int> porVariante;
  for (int i = 0; i < lista.size(); ++i) {
    const auto& e = lista[i];
    EXPECT_EQ(e.posicao, i + 1);
    const QString nome = QString::fromUtf8(e.nome);
    EXPECT_LE(nome.size(), 40) << e.nome;
    // One routine, one name, two places: the second finds the first recorded.
    if (e.posicao != 43) EXPECT_FALSE(nomes.contains(nome)) << e.nome;
    nomes << nome;
    ++porVariante[e.variante];
  }
  EXPECT_EQ(QString::fromUtf8(lista[42].nome), QString::fromUtf8(lista[26].nome));
  EXPECT_EQ(porVariante.value(V::E), 6);
  EXPECT_EQ(porVariante.value(V::M), 8);
  EXPECT_EQ(porVariante.value(V::W), 2);
  EXPECT_EQ(porVariante.value(V::N), 10);
  EXPECT_EQ(porVariante.value(V::B), 1);
  EXPECT_EQ(porVariante.value(V::X), 1);

  const struct {
    int posicao;
    const char* nome;
    V variante;
    C condicao;
  } casos[] = {
    {1, "ATUALIZANDO ECF 9.11c", V::S, C::Sempre},
    {11, "ATUALIZANDO ECF 11.05a", V::S, C::Sempre},
    {45, "ATUALIZANDO MATERIAIS 11.02A", V::S, C::Sempre},
    {49, "ATUALIZANDO PEDIDOCS", V::S, C::ModuloPED},
    {51, "ATUALIZANDO PEDIDOCS 14.07a", V::S, C::ModuloPED},
    {52, "ATUALIZANDO GERACAO ARQUIVO MORTO 1.0", V::S, C::ModuloEDA},
    {53, "ATUALIZANDO TARE/ROI", V::S, C::ModuloTARE},
    {54, "ATUALIZANDO CALLCENTER11.04dc", V::S, C::ModuloSCC},
    {61, "ATUALIZANDO VENDAS II 3.09", V::W, C::Sempre},
    {66, "ATUALIZANDO BANCO 9.07d", V::B, C::Sempre},
    {68, "ATUALIZANDO BANCO 9.12a", V::M, C::Sempre},
    {83, "ATUALIZANDO BANCO 11.09A", V::S, C::Sempre},
    {95, "ATUALIZA PLACA VEICULO", V::S, C::Sempre},
    {100, "ATUALIZANDO BANCO 14.12", V::R, C::Sempre},
    {101, "ATUALIZANDO DATA E SERIE DE NF-E  INUT.", V::N, C::Sempre},
    {113, "ATUALIZANDO BANCO PRJ_TELEFONIA_V0704DAV", V::R, C::Sempre},
    {115, "ATUALIZANDO BANCO 17.05 TABELA IBPT", V::E, C::Sempre},
    {129, "ATUALIZANDO BANCO 19.03 - TIPO CARTEIRA", V::R, C::Sempre},
    {146, "ATUALIZANDO BANCO 20.06 TABELA IBPT", V::E, C::DataApos30062016},
    {148, "ATUALIZANDO BANCO NOVO DAV", V::X, C::Sempre},
    {149, "ATUALIZANDO BANCO PRJ_REFACTORY_NFENT", V::R, C::Sempre},
    {166, "ATUALIZANDO BANCO 22.06", V::N, C::Sempre},
    {167, "ATUALIZANDO BANCO PERFIL IMPOSTO 23.11", V::R, C::Sempre},
  };
  for (const auto& c : casos) {
    const auto& e = lista[c.posicao - 1];
    EXPECT_EQ(QString::fromUtf8(e.nome), QString::fromUtf8(c.nome)) << c.posicao;
    EXPECT_EQ(e.variante, c.variante) << c.nome;
    EXPECT_EQ(e.condicao, c.condicao) << c.nome;
  }
}

class ListaAnterior : public EsquemaTeste {
protected:
  void SetUp() override
  {
    EsquemaTeste::SetUp();
    m_modulo = TSessao::get()->getCodigoModulo();
    m_data = TSessao::get()->getDataMovimento();
  }
  void TearDown() override
  {
    TSessao::get()->setModulo(m_modulo);
    TSessao::get()->setDataMovimento(m_data);
    EsquemaTeste::TearDown();
  }
  std::unique_ptr<TAtualizaBaseDados> motor()
  {
    auto m = std::make_unique<TAtualizaBaseDados>(
      cn(), [this](const QString& t, int p) { progresso << QString::number(p) + ": " + t; },
      [this](const QString& t, const QString& d) { erros << t + " | " + d; }, true);
    return m;
  }
  // A body that adds column `coluna` to table TESTE_LISTA (through the
  // helper, which commits), then fails with `falha` when it is not empty.
  static std::function<void(TAtualizaBaseDados&, const QString&, bool)> corpo(QStringList& ordem, QString coluna,
                                                                              QString falha = {})
  {
    return [&ordem, coluna, falha](TAtualizaBaseDados& m, const QString& nome, bool) {
      ordem << nome;
      m.fbAtualizaCampo("TESTE_LISTA", coluna, "INTEIRO", "", "");
      if (!falha.isEmpty()) throw EErro(falha);
    };
  }
  // A list of the test's own, run with the bodies the test gives it only.
  static void usaLista(TAtualizaBaseDados& m, QList<TEntradaListaAnterior> lista)
  {
    m.setLista(std::move(lista));
    m.passos() = TRegistroPassosAnteriores();
  }
  QString scripts()
  {
    return valor("SELECT LIST(TRIM(SCRIPT), ',') FROM (SELECT SCRIPT FROM SCRIPTS ORDER BY SCRIPT)");
  }
  QStringList caixas() const
  {
    QStringList r;
    for (const auto& c : roteiro->caixas()) r << c.texto;
    return r;
  }

private:
  QString m_modulo;
  QDate m_data;
};

// A database the program created: the base step and every step this version
// carries are recorded, so nothing is recorded and nothing changes.
TEST_F(ListaAnterior, BancoDoProgramaPassaPelasEtapasAusentes)
{
  EXPECT_EQ(scripts(), scriptsIniciais());
  const QString antes = retrato();
  motor()->PExecutaAtualizacaoAnterior();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_TRUE(caixas().isEmpty()) << caixas().join('\n').toStdString();
  EXPECT_EQ(scripts(), scriptsIniciais());
  // The lock rows stay for the newer run, which clears them.
  EXPECT_EQ(valor("SELECT CAST(CAMPOINTEGER AS INTEGER) FROM PARADIV WHERE ID_DESCRICAO = 'ATUALIZANDO_BD'"), "1");
  TUtilsAtualizaBD(cn(), {}, {}, true).PLiberaTravaAtualizacao();
  EXPECT_EQ(retrato(), antes);
  EXPECT_FALSE(cn()->emTransacao());
}

// The gate: without the base step only a database of this program (in the
// dictionary's shape, SCRIPTS empty) goes on, recording it first.
TEST_F(ListaAnterior, PortaDaEtapaBase)
{
  const struct {
    const char* caso;
    const char* preparo;
    bool recusa;
    const char* restauro;
  } casos[] = {
    // (Its branches have their tax regime: none is named at the end.)
    {"banco do programa de antes, SCRIPTS vazia",
     "DELETE FROM SCRIPTS;UPDATE FILIAIS SET REGIMETRIBUTARIO = 'S' WHERE COALESCE(REGIMETRIBUTARIO, '') = ''", false,
     ""},
    {"banco antigo sem 9.03A", "DELETE FROM SCRIPTS;ALTER TABLE PARACTB DROP MASCARACTB", true,
     "ALTER TABLE PARACTB ADD MASCARACTB VARCHAR20"},
    {"banco com outras etapas e sem 9.03A", "DELETE FROM SCRIPTS;INSERT INTO SCRIPTS VALUES ('OUTRA')", true, ""},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    sql(c.preparo);
    erros.clear();
    const qsizetype caixasAntes = roteiro->caixas().size();
    const QString scriptsAntes = scripts();
    motor()->PExecutaAtualizacaoAnterior();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    if (c.recusa) {
      ASSERT_EQ(roteiro->caixas().size(), caixasAntes + 1);
      EXPECT_EQ(roteiro->caixas().last().tipo, TTipoMensagem::Alerta);
      EXPECT_EQ(roteiro->ultimoTexto(),
                "Existem atualizações anteriores para serem rodadas. Entre em contato com o suporte");
      EXPECT_EQ(scripts(), scriptsAntes) << "nada é gravado";
    } else {
      EXPECT_EQ(roteiro->caixas().size(), caixasAntes);
      EXPECT_EQ(scripts(), scriptsIniciais(false));
    }
    sql("DELETE FROM SCRIPTS;INSERT INTO SCRIPTS VALUES ('ATUALIZANDO BANCO 9.03A')");
    sql(c.restauro);
  }
}

// Each failure mode against a failure at the first action, the second, or
// none: the actions before the failure stay (each helper commits), the step
// is recorded only when every action ran, and the walk goes on, except for
// the DAV step, whose failure ends it.
TEST_F(ListaAnterior, VarianteVersusPosicaoDaFalha)
{
  sql("CREATE TABLE TESTE_LISTA (ID INTEIRO)");
  const struct {
    V variante;
    int falhaEm; // 0: none, 1: before the column, 2: after it, 3: reported without raising before it
    bool gravado;
    const char* caixa;
    const char* erro;
    bool paraALista;
  } casos[] = {
    {V::S, 0, true, nullptr, nullptr, false},
    {V::S, 1, false, nullptr, "Falha SQL", false},
    {V::S, 2, false, nullptr, nullptr, false},
    {V::S, 3, false, nullptr, "fbAtualizaEstruturaCampo", false},
    {V::R, 1, false, nullptr, "Falha SQL", false},
    {V::M, 2, false, "Erro :falhou", nullptr, false},
    {V::W, 2, false, "Ocorreu o seguinte erro ao excluir o pedido :\rfalhou", nullptr, false},
    {V::R, 2, false, nullptr, "Script Teste | Exceção: falhou", false},
    {V::N, 0, true, nullptr, nullptr, false},
    {V::N, 2, false, nullptr, "Script Teste | Exceção: falhou", false},
    {V::X, 2, false, nullptr,
     "Erro na atualização do banco de dados. | Exceção: Erro ao preparar banco de dados para o DAV.\rfalhou", true},
  };
  int n = 0;
  for (const auto& c : casos) {
    ++n;
    SCOPED_TRACE(n);
    erros.clear();
    progresso.clear();
    const int caixasAntes = int(roteiro->caixas().size());
    const QString nome = QStringLiteral("PASSO %1").arg(n);
    const QString coluna = QStringLiteral("C%1").arg(n);
    QStringList ordem;
    auto m = motor();
    const QByteArray nomeUtf8 = nome.toUtf8();
    usaLista(*m, {{1, "PASSO ANTES", V::S, C::Sempre}, {2, nomeUtf8.constData(), c.variante, C::Sempre},
                 {3, "PASSO DEPOIS", V::S, C::Sempre}});
    m->passos().adiciona(TMomentoPasso::Passos, 1, "PASSO ANTES", true, corpo(ordem, "ANTES"));
    TPassoAtualizacao<TAtualizaBaseDados> passo{TMomentoPasso::Passos, 2, nome, true,
                                                 [&](TAtualizaBaseDados& mm, const QString& s, bool) {
                                                   ordem << s;
                                                   // Reported by the helper and raised.
                                                   if (c.falhaEm == 1)
                                                     mm.PExecutaSQL("UPDATE TABELA_QUE_NAO_HA SET X = 1", "Falha SQL", false);
                                                   // Reported by the helper without raising.
                                                   if (c.falhaEm == 3) mm.fbAtualizaCampo("TESTE_LISTA", "X", "SEMDOMINIO", "", "");
                                                   mm.fbAtualizaCampo("TESTE_LISTA", coluna, "INTEIRO", "", "");
                                                   if (c.falhaEm == 2) throw EErro("falhou");
                                                 },
                                                 "Script Teste"};
    m->passos().adiciona(passo);
    m->passos().adiciona(TMomentoPasso::Passos, 3, "PASSO DEPOIS", true, corpo(ordem, "DEPOIS"));
    sql("DELETE FROM SCRIPTS WHERE SCRIPT IN ('PASSO ANTES', 'PASSO DEPOIS')");
    m->PExecutaAtualizacaoAnterior();

    EXPECT_EQ(valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '" + nome + "'"), c.gravado ? "1" : "0");
    EXPECT_TRUE(progresso.contains("0: " + nome)) << progresso.join('\n').toStdString();
    const bool colunaFeita =
      !valor("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'TESTE_LISTA' AND RDB$FIELD_NAME = '" +
             coluna + "'").isEmpty();
    EXPECT_EQ(colunaFeita, c.falhaEm != 1) << "as ações antes da falha ficam feitas";
    EXPECT_EQ(ordem.contains("PASSO DEPOIS"), !c.paraALista);
    if (c.caixa) {
      ASSERT_EQ(roteiro->caixas().size(), caixasAntes + 1);
      EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(c.caixa));
      // An information box for M, a warning for W, each with OK alone.
      EXPECT_EQ(roteiro->caixas().last().tipo, c.variante == V::M ? TTipoMensagem::Informacao : TTipoMensagem::Alerta);
    } else {
      EXPECT_EQ(roteiro->caixas().size(), caixasAntes);
    }
    if (c.erro && !QByteArray(c.erro).contains('|')) {
      ASSERT_FALSE(erros.isEmpty());
      EXPECT_TRUE(erros.first().startsWith(QString::fromUtf8(c.erro) + " | ")) << erros.join('\n').toStdString();
    } else if (c.erro) {
      EXPECT_EQ(erros, QStringList{QString::fromUtf8(c.erro)});
    } else {
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    }
    EXPECT_FALSE(cn()->emTransacao());
  }
}

// On an older database (not in the dictionary's shape) a step this version
// does not carry stops the walk, named in panel 0 and in the report; on a
// database of the program it is passed over and the steps after it run.
TEST_F(ListaAnterior, EtapaAusenteParaBancoAntigo)
{
  sql("CREATE TABLE TESTE_LISTA (ID INTEIRO)");
  for (const bool antigo : {false, true}) {
    SCOPED_TRACE(antigo ? "banco antigo" : "banco do programa");
    if (antigo) sql("ALTER TABLE PARACTB DROP MASCARACTB");
    sql("DELETE FROM SCRIPTS WHERE SCRIPT <> 'ATUALIZANDO BANCO 9.03A'");
    erros.clear();
    progresso.clear();
    QStringList ordem;
    auto m = motor();
    usaLista(*m, {{1, "PASSO UM", V::S, C::Sempre},
                 {2, "PASSO AUSENTE", V::R, C::Sempre},
                 {3, "PASSO VAZIO", V::E, C::Sempre},
                 {4, "PASSO TRES", V::S, C::Sempre}});
    m->passos().adiciona(TMomentoPasso::Passos, 1, "PASSO UM", true, corpo(ordem, antigo ? "UM_B" : "UM_A"));
    m->passos().adiciona(TMomentoPasso::Passos, 4, "PASSO TRES", true, corpo(ordem, antigo ? "TRES_B" : "TRES_A"));
    m->PExecutaAtualizacaoAnterior();
    if (antigo) {
      EXPECT_EQ(ordem, QStringList{"PASSO UM"});
      EXPECT_EQ(scripts(), "ATUALIZANDO BANCO 9.03A,PASSO UM");
      EXPECT_EQ(progresso.last(), "0: PASSO AUSENTE");
      EXPECT_EQ(erros, QStringList{"Erro na atualização do banco de dados. | Exceção: A etapa de atualização \"PASSO "
                                   "AUSENTE\" não está disponível nesta versão do programa. Ela e as seguintes não "
                                   "foram aplicadas."});
    } else {
      EXPECT_EQ(ordem, QStringList({"PASSO UM", "PASSO TRES"}));
      EXPECT_EQ(scripts(), "ATUALIZANDO BANCO 9.03A,BANCO NO FORMATO DO DICIONARIO,PASSO TRES,PASSO UM");
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
      EXPECT_FALSE(progresso.contains("0: PASSO AUSENTE"));
    }
    EXPECT_FALSE(cn()->emTransacao());
  }
}

// Entries with a condition: the module code (this program is "PAG"; the
// codes EDA and TARE name no module of this build, so their entries never
// run here) and the movement date; an empty step is never recorded.
TEST_F(ListaAnterior, CondicoesDasEntradas)
{
  const struct {
    const char* modulo;
    QDate data;
    QStringList esperado;
  } casos[] = {
    {"PAG", QDate(2024, 1, 10), {"SEMPRE", "DEPOIS DE 2016"}},
    {"PED", QDate(2024, 1, 10), {"SEMPRE", "SO PED", "DEPOIS DE 2016"}},
    {"SCC", QDate(2016, 6, 30), {"SEMPRE", "SO SCC"}},
    {"PAG", QDate(2016, 7, 1), {"SEMPRE", "DEPOIS DE 2016"}},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.modulo);
    TSessao::get()->setModulo(QString::fromLatin1(c.modulo));
    TSessao::get()->setDataMovimento(c.data);
    sql("DELETE FROM SCRIPTS WHERE SCRIPT <> 'ATUALIZANDO BANCO 9.03A'");
    QStringList ordem;
    auto m = motor();
    usaLista(*m, {{1, "SEMPRE", V::S, C::Sempre},
                 {2, "SO PED", V::S, C::ModuloPED},
                 {3, "SO EDA", V::S, C::ModuloEDA},
                 {4, "SO TARE", V::S, C::ModuloTARE},
                 {5, "SO SCC", V::S, C::ModuloSCC},
                 {6, "DEPOIS DE 2016", V::S, C::DataApos30062016},
                 {7, "VAZIO DEPOIS DE 2016", V::E, C::DataApos30062016}});
    for (int i = 1; i <= 7; ++i)
      m->passos().adiciona(TMomentoPasso::Passos, i, {}, true,
                           [&ordem](TAtualizaBaseDados&, const QString& s, bool) { ordem << s; });
    m->PExecutaAtualizacaoAnterior();
    EXPECT_EQ(ordem, c.esperado);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = 'VAZIO DEPOIS DE 2016'"), "0");
  }
}

// A step runs while no row of SCRIPTS holds its name exactly: a name that
// differs from a recorded one by the case of a letter or by an inner blank
// is another step; one routine listed twice under one name runs once.
TEST_F(ListaAnterior, NomeGravadoDecideSeAEtapaRoda)
{
  sql("DELETE FROM SCRIPTS WHERE SCRIPT LIKE 'PASSO%';"
      "INSERT INTO SCRIPTS VALUES ('PASSO Um');INSERT INTO SCRIPTS VALUES ('PASSO DOIS')");
  const struct {
    int posicao;
    const char* nome;
    bool roda;
  } casos[] = {
    {1, "PASSO UM", true},     // case of a letter
    {2, "PASSO  DOIS", true},  // two blanks
    {3, "PASSO Um", false},    // recorded as it is
    {4, "PASSO DOIS", false},  // recorded as it is
    {5, "PASSO UM", false},    // the same name again, recorded by entry 1
  };
  QList<TEntradaListaAnterior> lista;
  QStringList esperado;
  for (const auto& c : casos) {
    lista << TEntradaListaAnterior{c.posicao, c.nome, V::S, C::Sempre};
    if (c.roda) esperado << QString::fromUtf8(c.nome);
  }
  for (int volta = 1; volta <= 2; ++volta) {
    SCOPED_TRACE(volta);
    QStringList ordem;
    auto m = motor();
    usaLista(*m, lista);
    for (const auto& c : casos)
      m->passos().adiciona(TMomentoPasso::Passos, c.posicao, {}, true,
                           [&ordem](TAtualizaBaseDados&, const QString& s, bool) { ordem << s; });
    m->PExecutaAtualizacaoAnterior();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(ordem, volta == 1 ? esperado : QStringList());
    EXPECT_EQ(valor("SELECT LIST(SCRIPT, '|') FROM (SELECT SCRIPT FROM SCRIPTS WHERE SCRIPT LIKE 'PASSO%' "
                    "ORDER BY SCRIPT)"),
              "PASSO  DOIS|PASSO DOIS|PASSO UM|PASSO Um");
  }
}

// Around the two DAV entries the offline-integration triggers are off while
// a step between them runs; afterwards each is as it was (one that was off
// stays off), also when a step between them failed. Only names ending in
// INC, ALT, EXC. With nothing to run there, they are not switched at all.
TEST_F(ListaAnterior, TriggersOfflineDesligadosERestaurados)
{
  sql("CREATE TABLE TESTE_LISTA (ID INTEIRO)");
  sql("CREATE TRIGGER TESTE_LISTA_INC FOR TESTE_LISTA ACTIVE BEFORE INSERT AS BEGIN END^"
      "CREATE TRIGGER TESTE_LISTA_ALT FOR TESTE_LISTA INACTIVE BEFORE UPDATE AS BEGIN END^"
      "CREATE TRIGGER INCLUI_TESTE FOR TESTE_LISTA ACTIVE AFTER INSERT AS BEGIN END^"
      "CREATE TRIGGER TESTE_LISTA_EXCX FOR TESTE_LISTA ACTIVE AFTER DELETE AS BEGIN END",
      "^");
  const auto estados = [this] {
    return valor("SELECT LIST(TRIM(RDB$TRIGGER_NAME) || '=' || COALESCE(RDB$TRIGGER_INACTIVE, 0), ',') FROM (SELECT "
                 "RDB$TRIGGER_NAME, RDB$TRIGGER_INACTIVE FROM RDB$TRIGGERS WHERE RDB$RELATION_NAME = 'TESTE_LISTA' "
                 "ORDER BY RDB$TRIGGER_NAME)");
  };
  const QString antes = estados();
  EXPECT_EQ(antes, "INCLUI_TESTE=0,TESTE_LISTA_ALT=1,TESTE_LISTA_EXCX=0,TESTE_LISTA_INC=0");
  for (const bool falha : {false, true}) {
    SCOPED_TRACE(falha ? "NOVO DAV falha" : "normal");
    erros.clear();
    QString durante;
    auto m = motor();
    usaLista(*m, {{147, "PASSO ANTES", V::S, C::Sempre},
                 {148, "PASSO DAV", V::X, C::Sempre},
                 {149, "PASSO NFENT", V::R, C::Sempre}});
    m->passos().adiciona(TMomentoPasso::Passos, 148, {}, true, [&](TAtualizaBaseDados&, const QString&, bool) {
      durante = estados();
      if (falha) throw EErro("sem DAV");
    });
    m->passos().adiciona(TMomentoPasso::Passos, 149, {}, true, [](TAtualizaBaseDados&, const QString&, bool) {});
    m->passos().adiciona(TMomentoPasso::Passos, 147, {}, true, [](TAtualizaBaseDados&, const QString&, bool) {});
    sql("DELETE FROM SCRIPTS WHERE SCRIPT LIKE 'PASSO%'");
    m->PExecutaAtualizacaoAnterior();
    EXPECT_EQ(durante, "INCLUI_TESTE=0,TESTE_LISTA_ALT=1,TESTE_LISTA_EXCX=0,TESTE_LISTA_INC=1");
    EXPECT_EQ(estados(), antes);
    if (falha)
      EXPECT_EQ(erros, QStringList{"Erro na atualização do banco de dados. | Exceção: Erro ao preparar banco de dados "
                                   "para o DAV.\rsem DAV"});
    else
      EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  }
  // Recorded entries: no switch.
  auto m = motor();
  usaLista(*m, {{148, "PASSO DAV", V::X, C::Sempre}, {149, "PASSO NFENT", V::R, C::Sempre}});
  TInjecaoFalhas::armar(0, cn());
  m->PExecutaAtualizacaoAnterior();
  TInjecaoFalhas::desarmar();
  EXPECT_FALSE(TInjecaoFalhas::textos().join('\n').contains(QLatin1String("ALTER TRIGGER"), Qt::CaseInsensitive));
  EXPECT_EQ(estados(), antes);
}

// A recording that fails ends the walk; the branches left without a tax
// regime are listed in a box after the last step.
TEST_F(ListaAnterior, GravacaoQueFalhaEFiliaisSemRegime)
{
  // The database refuses one name.
  sql("CREATE EXCEPTION E_TESTE_RECUSA 'recusado'^"
      "CREATE TRIGGER SCRIPTS_TESTE FOR SCRIPTS ACTIVE BEFORE INSERT AS BEGIN "
      "IF (NEW.SCRIPT = 'PASSO RECUSADO') THEN EXCEPTION E_TESTE_RECUSA; END",
      "^");
  QStringList ordem;
  auto m = motor();
  usaLista(*m, {{1, "PASSO RECUSADO", V::S, C::Sempre}, {2, "PASSO DEPOIS", V::S, C::Sempre}});
  m->passos().adiciona(TMomentoPasso::Passos, 1, {}, true,
                       [&](TAtualizaBaseDados&, const QString& s, bool) { ordem << s; });
  m->passos().adiciona(TMomentoPasso::Passos, 2, {}, true,
                       [&](TAtualizaBaseDados&, const QString& s, bool) { ordem << s; });
  m->PExecutaAtualizacaoAnterior();
  EXPECT_EQ(ordem, QStringList{"PASSO RECUSADO"});
  ASSERT_EQ(erros.size(), 2);
  EXPECT_TRUE(erros[0].startsWith("Grava Script. REGISTRO:PASSO RECUSADO | ")) << erros[0].toStdString();
  EXPECT_FALSE(erros[0].contains("Exceção: ")) << "o detalhe é a mensagem do banco, sem prefixo";
  EXPECT_TRUE(erros[1].startsWith("Erro na atualização do banco de dados. | Exceção: ")) << erros[1].toStdString();
  EXPECT_TRUE(roteiro->caixas().isEmpty());
  EXPECT_EQ(scripts(), scriptsIniciais());

  auto r = motor();
  usaLista(*r, {{1, "PASSO REGIME", V::R, C::Sempre}});
  r->passos().adiciona(TMomentoPasso::Passos, 1, {}, true, [](TAtualizaBaseDados& mm, const QString&, bool) {
    mm.FFiliaisSemRegime += "01, ";
    mm.FFiliaisSemRegime += "03, ";
  });
  r->PExecutaAtualizacaoAnterior();
  ASSERT_EQ(roteiro->caixas().size(), 1);
  EXPECT_EQ(roteiro->caixas().last().tipo, TTipoMensagem::Alerta);
  EXPECT_EQ(roteiro->ultimoTexto(), QString::fromUtf8(
            "ATENÇÃO. Na tela de CADASTRO DE FILIAIS foi criada uma configuração de REGIME TRIBUTÁRIO e não foi "
            "\rpossível configurá-la automaticamente. É imprescindível que as seguintes filiais sejam "
            "configuradas:\r01, 03."));
}

// The lock rows are held from the start of the older list to the end of the
// newer run; another workstation's lock refuses the update before anything
// changes, naming it; a lock of this workstation left by a run cut short
// does not.
TEST_F(ListaAnterior, TravaDesdeOInicio)
{
  const auto trava = [this] {
    return valor("SELECT CAST(CAMPOINTEGER AS INTEGER) || '/' || (SELECT COALESCE(CAMPOSTRING, '') FROM PARADIV "
                 "WHERE ID_DESCRICAO = 'MAQUINA_ATLZ_BD') FROM PARADIV WHERE ID_DESCRICAO = 'ATUALIZANDO_BD'");
  };
  sql("UPDATE PARADIV SET CAMPOINTEGER = 1 WHERE ID_DESCRICAO = 'ATUALIZANDO_BD';"
      "UPDATE PARADIV SET CAMPOSTRING = 'CAIXA2' WHERE ID_DESCRICAO = 'MAQUINA_ATLZ_BD'");
  const QString antes = retrato();
  EXPECT_EQ(mensagemDe([&] { PAtualizaBancoCompleto(cn(), true, {}, {}, "EMPRESA"); }),
            "A base de dados está sendo atualizada pela máquina \"CAIXA2\".\rAguarde o fim dessa atualização e "
            "tente novamente.");
  EXPECT_EQ(retrato(), antes);
  // The older list alone reports the refusal and runs nothing.
  auto m = motor();
  m->PExecutaAtualizacaoAnterior();
  EXPECT_EQ(erros, QStringList{"Erro na atualização do banco de dados. | A base de dados está sendo atualizada pela "
                               "máquina \"CAIXA2\".\rAguarde o fim dessa atualização e tente novamente."});
  EXPECT_EQ(retrato(), antes);

  sql("UPDATE PARADIV SET CAMPOSTRING = '" + TInfoMaquina::get()->ObterNomeMaquina() + "' WHERE ID_DESCRICAO = 'MAQUINA_ATLZ_BD'");
  QString duranteAnterior;
  auto completo = std::make_unique<TAtualizaBaseDados>(cn(), TAoProgresso{}, TAoErro{}, true);
  usaLista(*completo, {{1, "PASSO TRAVA", V::S, C::Sempre}});
  completo->passos().adiciona(TMomentoPasso::Passos, 1, {}, true,
                              [&](TAtualizaBaseDados&, const QString&, bool) { duranteAnterior = trava(); });
  completo->PExecutaAtualizacaoAnterior();
  EXPECT_EQ(duranteAnterior, "1/" + TInfoMaquina::get()->ObterNomeMaquina());
  EXPECT_EQ(trava(), "1/" + TInfoMaquina::get()->ObterNomeMaquina()) << "a execução nova vem em seguida";
  erros.clear();
  PAtualizaBancoCompleto(cn(), true, {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; },
                         "EMPRESA");
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  EXPECT_EQ(trava(), "0/");
}

// Two workstations starting the update at once: one takes the lock, the
// other is refused naming it.
TEST_F(ListaAnterior, DuasEstacoesUmaSoTrava)
{
  TConexaoBanco outra(TTipoConexao::DbExpress, QStringLiteral("CnOutraEstacao"));
  outra.setCaminhoBanco(caminhoBanco());
  outra.setUsuario(teste::usuarioBanco());
  outra.setSenha(teste::senhaBanco());
  // The other workstation holds the row locked, about to take the lock.
  outra.iniciarTransacao();
  {
    TConsulta q(&outra);
    q.setSQL("UPDATE PARADIV SET CAMPOINTEGER = 1 WHERE ID_DESCRICAO = 'ATUALIZANDO_BD'");
    q.ExecSQL();
    q.setSQL("UPDATE PARADIV SET CAMPOSTRING = 'OUTRA' WHERE ID_DESCRICAO = 'MAQUINA_ATLZ_BD'");
    q.ExecSQL();
  }
  // It commits once this one is seen waiting on the rows.
  std::atomic<bool> viuEspera{false};
  std::thread confirma([&] {
    viuEspera = teste::aguardaEsperaPorLinha(caminhoBanco(), QStringLiteral("FROM PARADIV WHERE ID_DESCRICAO IN"));
    outra.confirmar();
  });
  TUtilsAtualizaBD utils(cn(), {}, {}, true);
  const QString mensagem = mensagemDe([&] { utils.PTomaTravaAtualizacao(); });
  confirma.join();
  EXPECT_TRUE(viuEspera);
  EXPECT_EQ(mensagem, "A base de dados está sendo atualizada pela máquina \"OUTRA\".\rAguarde o fim dessa "
                      "atualização e tente novamente.");
  EXPECT_EQ(valor("SELECT CAMPOSTRING FROM PARADIV WHERE ID_DESCRICAO = 'MAQUINA_ATLZ_BD'"), "OUTRA");
  outra.desconectar();
  sql("UPDATE PARADIV SET CAMPOINTEGER = 0 WHERE ID_DESCRICAO = 'ATUALIZANDO_BD'");
}

// The oldest database an update accepts (what the older list adds left out)
// is brought to the schema of a database created from nothing: the steps
// this version carries make what the dictionary says, the walk stops at the
// first step it does not carry, and the dictionary
// repair that follows still completes the schema. A second run changes
// nothing.
TEST_F(ListaAnterior, FormatoAntigoChegaAoDoBancoNovo)
{
  QTemporaryDir pasta;
  const QString arquivo = pasta.path() + "/ANTIGO.FDB";
  // What the point-of-sale steps (entries 1 to 26), the materials and
  // purchasing steps (27 to 35), the steps of entries 36 to 65 and the bank
  // steps 11.05a and 11.06a add is left out as well.
  QStringList semEstes = {"PARACTB.MASCARACTB", "CAMPOSOBRIGATORIOS"};
  for (const char* t :
       {"CADOPER", "VENDPDV", "PDVFISC", "PARAMPDV", "ENCCARTAO", "MVINTEGGERAL", "INTEGECF", "SERVCDL", "REDUCAOZ_C",
        "REDUCAOZ_I", "PARAOS", "PRELIQCHE", "PROPOSTACOMPL", "TABULAOS", "PROPOSTA", "TIPOSMIDIA", "FINANCEIRA",
        "TRIBUTACAOICMSEMPRESA", "FORMAPAGTOECF", "FARMACIAPOPULARC", "FARMACIAPOPULARI", "DAVTXT", "REDUCOESZ",
        "DETALHEREDUCOESZ", "DEMAISDOCUMENTOSECF", "SOFTWAREHOUSE", "ESTOQUEULTIMAREDZ",
        "DADOSARQELEANEXOX", "ITENSDAVTXT", "ESTOQUEULTIMAREDZ_C", "MVTURNO", "PARAPOSTO", "TURNOS", "ESPELHOPEDIDOC",
        "ESPELHODEMAISDOCUMENTOSECF", "ESPELHODAVTXT", "ESPELHODETALHEREDUCOESZ", "ESPELHOENCERRA",
        "ESPELHOESTOQUEULTIMAREDZ", "ESPELHOPDVFISC", "ESPELHOPRODUTODETALHE", "ESPELHOREDUCOESZ", "ESPELHOSANGRIA",
        "ESPELHOVENDPDV", "ESPELHOPEDIDOI", "DOCUPAGFATURA", "CADLINHA", "LINHASFORNEC", "SANGRIA.CODOPER",
        "SANGRIA.COO", "SANGRIA.GNF", "SANGRIA.MAQUINA", "SANGRIA.ESPELHOSANGRIA",
        // and what the fuel-station, materials, service-order and accounting steps add
        "SALDOSCB", "SINALGRUPOCTB",
        // and the tables the bank steps 9.07d to 10.09a make
        "FOTOCLIENTE", "LIQLOTEPAGAR", "CONFIGETIQUETA", "RATEIOCUSTOCH"})
    semEstes << QString::fromLatin1(t);
  // The tables the materials and purchasing steps (entries 27 to 35) make.
  for (const char* t :
       {"FICHATECC", "FICHATECI", "OCITENSMAT", "INVENTAMAT", "INCIESTMAT", "APLICACAOMAT", "CAUSINVMAT",
        "ENTRADAACABADOS", "MVENTSAIMAT", "NMVGERALMAT", "FORMULAC", "FORMULAI", "PATRIMONIO", "GRUPOPATRIMONIAL",
        "CONTCOMPRA", "TRANSPCONTCOMPRA", "TABPROMI", "SOLICITACAOCOMPRAC", "SOLICITACAOCOMPRAI", "AVISOAUTORIZOC",
        "COTACAOC", "COTACAOI", "COTACAOCMAT", "COTACAOIMAT", "PROPOSTAMAT", "PROPOSTAMATCOMPL", "TABULAOC",
        "TABULAOCMAT", "COTACAOPADRAOC", "COTACAOPADRAOCMAT", "COTACAOPADRAOI", "COTACAOPADRAOIMAT"})
    semEstes << QString::fromLatin1(t);
  // The tables the fuel-station, service-order and accounting steps
  // (entries 36 to 48) make.
  for (const char* t :
       {"MVCARTAFRETE", "MVLANCVALE", "MVLANCDESP", "MVLANCTROCPGTO", "MVLANCREC", "CHEQUETROCO", "MVENCERRANTES",
        "MVCUPONSCANCELADOS", "BOMBAS_C", "BOMBAS_LACRE", "OS_VEICULOS_CABEC", "USUARIOSREQPECAS",
        "USUARIOSREQPECASBAIXA", "REQPECASC", "REQPECASI", "CHISTCTB", "LANCPAD", "LANTEMP", "COMPCARTCON",
        "COMPPLANOSFINANC", "COMPCHEQUE", "COMPRECEBER", "INTCONTACTC", "CONFRELCONTABIL", "PRECONTABIL",
        "CONTAS_CAIXACTB",
        // and the archive's settings and list (entry 52, in its module only)
        "PARAMORTO", "TABELASARQMORTO"})
    semEstes << QString::fromLatin1(t);
  // The tables the bank steps 9.07d to 10.09a (entries 66 to 74) make.
  for (const char* t :
       {"SENHALIBPED", "CONTROLEENTREGACABEC", "BORDREC", "TRANSFESTOQUE", "LIBERAORC", "PLANOSFINANC", "CURVAABC",
        "CLICUABC", "PARALIV", "TABULASERVICO", "PERIODOSTATUS", "DESCPRAZOS", "STATUSENTREGA", "ENTREGASP",
        "PROMOCAO", "BONUS", "ORCITEMPROMOCAO", "VARTEMPO", "VARTIPO", "TABEQUIVPONTOS", "VEICULOS",
        "CONTROLEENTREGAROTA", "CONFIGURAORDEMPRODUCAO", "CONSUMOENTRADAACABADOS", "ECFGERAL", "FATURAPEDIDOAGRUP",
        "FECHACXAC", "FECHACXAI", "ITENSPRODUCAO", "MODELOMENSAGEMFOR", "MOTIVONAOVENDA", "MOTIVOTRANSF",
        "PEDIDOSAGRUPADOS", "PRDNCADNF", "PRELIQCAB", "PRODUCAO", "VOLUMES"})
    semEstes << QString::fromLatin1(t);
  // The tables the sales steps (entries 55 to 65) make.
  for (const char* t :
       {"PARAVEN2", "CONSULTAAV", "COMPPEDIDOC", "TIPOSERVICO", "TIPOSERVICOI", "TECNICO", "LAUDO", "LAUDOI", "REPROVP",
        "RASTREASERIE", "RESERVAPROD", "PEDSUSC", "PEDSUSI", "ENTMATPRIMAC", "ENTMATPRIMAI", "PRODUCMATPRIMAC",
        "PRODUCMATPRIMAI", "MOVPRODUCAO", "REQUISPRODUCAOC", "REQUISPRODUCAOI", "TROCADEVOID", "COMISSAOVENDAS2",
        "PEDIDOIKIT", "SERIEPRODUCAO"})
    semEstes << QString::fromLatin1(t);
  // The tables the bank steps 10.11 to 11.10 (entries 75 to 78 and 81 to 84) make.
  for (const char* t :
       {"CONTROLEENTREGASERV", "CURVAABCGRADE", "LIQINTEGRADA", "TABCARNE", "PRAZOSTIPOVENDA", "COMISSAONIVEL",
        "ENTREGAC", "ENTREGAI", "TRANSPORTEC", "TRANSPORTEI", "TRANSPORTEADIC", "FRETECONSUMIDO", "STATUSCE",
        "ALERTASCE", "PARAMENTREGA", "MOTIVONAOENTREGA", "CST_CFOP", "INTEGMAQUINA", "PROJETOI"})
    semEstes << QString::fromLatin1(t);
  // The tables the steps BANCO 13.02a, 13.05 and 13.08 (entries 93, 94 and 96) make.
  for (const char* t : {"CONSIGNACAO", "CONSIGNACAOLOTE", "MVCONSIGNACAO", "MVCONSIGNACAOLOTE", "CLASTIPOSERVICO",
                        "TIPOSERVICOPRODUTO", "TRANSPNF", "INUTILIZACAONFE", "PEDIDOIRECEITUARIO", "PARAWEB2",
                        "ATUALIZPRECOECF", "RELATUALIZPRECOECF", "PRODATUALIZPRECOECF", "SALDOCOMISSAO"})
    semEstes << QString::fromLatin1(t);
  // The tables step BANCO 14.07 (entry 99) makes.
  for (const char* t : {"NFEIMPORTADAS", "PRAZONAOGERABOLETO", "PROMOCAOPRODUTO", "LOGPEDIDOENTREGA", "COMPLNFEI",
                        "PEDIDOCCOMPL", "PEDIDOICOMPL", "CADGNRE"})
    semEstes << QString::fromLatin1(t);
  // The tables the bank steps 11.11 to 12.11a (entries 85 to 92) make.
  for (const char* t :
       {"FECHAMENTOCHECKOUT", "CUSTOGERENCIAL", "EVENTOSCE", "LOGCE", "PISCOFINSDIFERENCIADO",
        "LIQRECEBERCHEQUEPREESTORNO", "SINTEGRA60A", "SINTEGRA60D", "SINTEGRA60I", "SINTEGRA60M", "SINTEGRA60R",
        "LIQLOTERECEBER", "PDVPORMAQUINA", "PARALAZZUMIX", "PARACORAL", "PARABRASIMIX", "ORCITENSKIT", "ESCOLA",
        "TURMA", "TIPOLISTAESC", "LISTAESCOLARC", "LISTAESCOLARI", "GRUPOSNAOVALIDAEST"})
    semEstes << QString::fromLatin1(t);
  // The tables steps BANCO 13.11, 14.02 and 14.12 (entries 97, 98, 100) make.
  for (const char* t :
       {"LEIAUTE", "LEIAUTECAMPOS", "PREVISAOFLUXO", "COBRADOR", "GUIAPURAICMS", "COMANDA", "COMANDAC", "COMANDAI",
        "PARAECOM", "PARAECOM_CONVENIO", "PARAECOM_TIPOOPERACAO", "PARAECOM_SERVICOENTREGA", "ECOM_CARACTGRUPO",
        "ECOM_DADOSCARACTGRUPO", "ECOM_PRODUTO", "COMPCLIEECOM", "ITENSTROCAPEDIDO", "AJUDANTES", "MEDICO",
        "STATUSPEDIDO", "STATUSRECEITA", "RECEITAOFTALMOLOGICA", "CAB_RECEITAOFTALMOLOGICA", "COMPLNFREDF",
        "NFENOMECOMP", "CONFIGEMAIL", "TIPOPROFISSIONAL", "PROFISSIONAL", "TURNO"})
    semEstes << QString::fromLatin1(t);
  // The tables steps BANCO 15.04 to 15.10 (entries 102 to 104) make.
  for (const char* t : {"ANALISE_LIBERACAO_CREDITO", "SOL_PROD_IND_C", "SOL_PROD_IND_I", "METAVENDEDOR", "METACOMISSAO",
                        "META", "CONFERENCIAOC", "STATUSCONFERENCIA", "CSOSN_CFOP", "TIPOMOVIMENTACAO",
                        "TRANSF_ESTOQUE", "TRANSF_ESTOQUE_ITENS", "CONTASREF", "CADSUBDIVPROD", "SUBDIV_C", "SUBDIV_I"})
    semEstes << QString::fromLatin1(t);
  // The tables and columns step BANCO 16.03 (entry 105) makes.
  for (const char* t : {"TIPODEPRODUTO", "LIQRATPAGAR", "LOCALPROD", "CARTCONCOMPL", "OCCABEC_AGRUP", "OCITENS_AGRUP",
                        "OCPREVPAGTO", "PRODUTO.CODTIPOPRODUTO", "PEDIDOC.SISTEMAORIGEM", "PARANFE.LOGOTIPO",
                        "CLIENTECONTATOS.ENVIAREMAILORCAMENTO", "NFENTRC.CHAVENFE"})
    semEstes << QString::fromLatin1(t);
  // The tables step BANCO 16.08 (entry 106) makes.
  for (const char* t : {"NATRECEITA", "CCE", "MANIFDEST", "ENCEFATBANCO", "DIFERENCIALALIQC", "DIFERENCIALALIQI",
                        "ANEXOS", "CARTAS_CANCELAMENTO", "VINCULOPEDIDO"})
    semEstes << QString::fromLatin1(t);
  // The tables steps BANCO 16.12 to 17.12 (entries 107 to 122) make.
  for (const char* t : {"PRODUTOANP", "CFPS", "SUBST_PLACA_ELETRONICA", "PREVISAOFORNECEDOR", "PCONTAS_CONTACT",
                        "MVUSOSERIAL", "SPEDREGISTROF600", "CARGATRIB", "OS_OSRETIRADA"})
    semEstes << QString::fromLatin1(t);
  // The tables step BANCO 18.05 (entry 123) makes.
  for (const char* t : {"GRUPRODIMG", "ARQRETORNOOPERADORASDECARTAO", "CONTRATOOPERADORACARTAOCREDITO",
                        "RETORNOOPERADORASDECARTAO", "CIAP_BAIXA", "CIAP_BAIXA_NF", "CIAP_BAIXA_NFITEM", "CIAP_ITEM",
                        "CIAP_NF", "CIAP_NFITEM", "CIAP_PARCELAMENTO"})
    semEstes << QString::fromLatin1(t);
  // The tables step BANCO 18.08 (entry 124) makes.
  for (const char* t : {"PARAURL", "HISTINTEGECOM", "CATEGORIASECOM", "DADOSADICECOM", "ATRIBUTOGRADEECOM",
                        "IMGPRODECOMMERCE", "LOGERROECOM", "NUMERNFCE", "PARANFCEWS", "PARANFCEXSD", "INUTILIZACAONFCE"})
    semEstes << QString::fromLatin1(t);
  // The tables steps BANCO 18.12 to 19.03 - TIPO CARTEIRA (entries 125 to 129) make.
  for (const char* t : {"COMPLEMENTOPEDIDOECOM", "SUBGRADE_APELIDO", "COMISSAOPORMETA", "METAPORVALOR", "OPERADORA",
                        "BANDEIRACARTAO", "PRODUTOBANDEIRACARTAO", "CATEGORIASPRODUTOECOM",
                        "DESCONTINUIDADE_ENCERRANTE", "ESPELHOMVABAST", "ESPELHO_SUBST_PLACA_ELETRONICA"})
    semEstes << QString::fromLatin1(t);
  // The tables steps BANCO 19.04 to ECF 19.06 (entries 132 to 135) make.
  for (const char* t : {"COBRANCACBR454", "COBRANCAITAUMENSAGEM", "COBRANCABRADESCOREG2", "LIQRECEBERCONV",
                        "VERSOESCAB", "VERSOESITEM", "ECF_REGISTROD2", "ECF_REGISTROD3", "ECF_REGISTROD4",
                        "ECF_REGISTROA2", "ECF_REGISTROR07", "ESPELHOECF_REGISTROD2", "ESPELHOECF_REGISTROD3",
                        "ESPELHOECF_REGISTROD4", "ESPELHOECF_REGISTROA2", "ESPELHOECF_REGISTROR07",
                        "ESPELHOESTOQUEULTIMAREDZ_C"})
    semEstes << QString::fromLatin1(t);
  // The tables and columns step BANCO 19.07 (entry 136) makes.
  for (const char* t : {"RETORNOOPERCARTAOMOTIVO", "DECLARACAOEXPORTACAO", "DOCUMENTOEXPORTACAO", "CST_IPI",
                        "SPEDREGISTROE530", "PARAPRODUCAO", "FICHATECNICAC", "FICHATECNICAI", "ORDEMPRODUCAO",
                        "PRODUCOES", "REQUISICAOC", "REQUISICAOI", "CONV_MAT_PROD", "CODENQUADRAMENTOIPI", "CODCEST",
                        "PARAECOM_STATUSPEDIDO", "PRODUTO.CODCEST", "CLIENTE.VALIDADE", "PEDIDOC.STATUSPEDIDOECOM",
                        "CDOPERC.OPERACAOEXPORTACAO", "NFENTRC.CONSIDERAENCARGOITEMTRIBUTADO",
                        "PARAPDV.CLIENTECOMVENDEDORVINCULADO"})
    semEstes << QString::fromLatin1(t);
  // The tables and columns steps BANCO 20.03, PRJ_REFACTORY_NFSAIDA and SAT
  // 19.09 (entries 137, 138 and 140) make.
  for (const char* t : {"APURACAOESTOQUE", "MENSAGENSNFE", "PARASAT", "NUMEROSAT", "LOGFUNCOESSAT", "CFESATC",
                        "CFESATI", "COMPLCFESAT", "ENCELIQ.VLRCONVENIO", "LISTASERVICOSNFSE.SOLICITA_ART_CEI",
                        "PARAMSPED.CODAPURREST", "PARAMSPED.CODAPURRECCREDOR", "PARAMSPED.CODAPURREC",
                        "PARAMSPED.CODAPURDEBITO", "PARAMSPED.CODAPURCREDITO", "PARAMSPED.ZERASTENTRADA"})
    semEstes << QString::fromLatin1(t);
  // The tables and columns steps BANCO 20.02 to 20.05 (entries 142 to 145) make.
  for (const char* t : {"BOLETOZIV", "BOLETOZIV_LOG", "BOLETOZIV_SINC", "FUSOHORARIO", "RECALCULANOTAS",
                        "RECALCULANOTAS_FALHA", "STNASAIDAPORUF", "REDUCAOZ", "REDUCAOZWS", "NFECUPOM", "VENDAPERDIDA",
                        "NFSAIDC.RESULTADORECALCULO", "NFSAIDC.MOTIVOFALHARECALCULO", "PARANF.USASTNASAIDAPORUF",
                        "PARAFAT.CODANPLINHAINIARQ", "PARAFAT.CODANPCOLCODARQ", "PARAFAT.CODANPCOLDESCARQ",
                        "PARAFAT.CODANPCAMINHOARQ", "PARAREC.PERMITEREIMPRECIBO", "PARANFE.TERMOAGROTOXICO",
                        "NFENTRC.NUMEROCONHEC"})
    semEstes << QString::fromLatin1(t);
  // The tables step BANCO 20.08 (entry 147) makes.
  for (const char* t : {"ESTOQUEMENSAL", "ITEMESTOQUEMENSAL", "ESTOQUEMENSALWS", "EQUIPREDUCAOBASEDIFAL", "TIPOARQNFSE",
                        "CFOP_OPERACAO", "PRODUTOSELFCOLOR"})
    semEstes << QString::fromLatin1(t);
  // The tables and columns steps PRJ_REFACTORY_NFENT and PRJ_REFACTORY 20.09
  // (entries 149 and 150) make.
  for (const char* t : {"NFENTRILOTES", "PEDIDOIDEVOLUCAO", "PCONTAS.CONTAREDU", "PARAFAT.VALIDAEMPRESAIMPORTAOC",
                        "PARAPAG.PERMITEPARCELASPAGARDATASIGUAIS", "CFOP.NAOCALCPRECOCUSTOENTRADA",
                        "PARAFAT.UTILIZAPCOVDALOTE", "PARAFAT.ATUALIZAPVLUCRO", "PARAFAT.EXIBEINFCADCLIENTEORC",
                        "PARAPESQ.ESTOQUEFILIAIS", "CONTSER.ID_ITEM_RESERVA"})
    semEstes << QString::fromLatin1(t);
  // The DAV tables step NOVO DAV (entry 148) makes where they are missing.
  for (const char* t : {"AUTORIZACAOREMOTAC", "AUTORIZACAOREMOTAI", "USUARIOAUTORIZALIBREMOTA", "PEDIDOCFRETES",
                        "DAVPV_TICKET", "KITCAB", "KITITEM", "DOCUMENTOKIT"})
    semEstes << QString::fromLatin1(t);
  // The tables and columns steps BANCO 21.02 to 21.04 (entries 151 to 153) make.
  for (const char* t : {"CONTRANOTAPRODUTOR", "AMBIENTE", "DOCUMENTOAMBIENTE", "PROMOCAOPDA", "FECHAMENTOCXAECFC",
                        "FECHAMENTOCXAECFI", "CAIXAECF", "OCORRENCIAFECHAMENTOCXA", "LOGFECHAMENTOCXA", "METAGRPPROD",
                        "METAGRPPROD_PROD_ITEM", "METAGRPPROD_GRUPO_ITEM", "PERIODOMETAGRPPROD",
                        "CDOPERC.CONTRANOTAPRODUTOR", "CDOPERC.INFORMARDEDUCAOBASEISS", "CDOPERC.NOTACOMPLEMENTOVALOR",
                        "PARANF.EXIBETELADEMEDIDA", "PRODUTODETALHE.INCIDEMPDOBEM", "NFENTRI.BASEDEST",
                        "NFENTRI.ALIQFCPUFDEST", "NFENTRI.VLRICMSUFORIG", "PEDIDOI.BASEDEST", "PEDIDOI.ALIQICMSINTER",
                        "PEDIDOI.VLRICMSUFDEST", "NFSAIDI.BASEDEST", "PARAMECF.USANOTAFISCALGOIANA",
                        "PARAMECF.USAFECHAMENTOCAIXAPORECF", "PARAMECF.MOSTRARCODGRADENAVENDA",
                        "PARAFAT.UTILIZADADOSGERENCIAIS", "NFSAIDC.NUMNOTAREMESSAPRODUTO",
                        "PEDIDOC.CODTRANSFESTOQUE", "ABERTURACAIXA.IDCAIXA", "ABERTURACAIXA.ABERTURAECF",
                        "PARAMDAV.USAPROFISSIONAL", "PARAMDAV.USATIPOVENDA", "ENCELIQ.VLRTROCO",
                        "NFENTRC.FRETEINCIDEICMS", "NFENTRC.ENCARGOSINCIDEMICMS", "CLIENTE.ALIQIRRF"})
    semEstes << QString::fromLatin1(t);
  // The tables and columns steps BANCO 22.03 to PERFIL IMPOSTO 23.11 (entries 162 to 167) make.
  for (const char* t : {"PERFILIMPOSTO", "PERFILIMPOSTO_FILIAL", "PERFILIMPOSTO_OPERACAO", "PERFILIMPOSTO_TRIBUTACAO",
                        "PERFILIMPOSTO_TRIBUTACAO_UF", "PERFILIMPOSTO_ITENS", "PARAFATEMP", "DESCONTOPROGRESSIVO",
                        "LOGERROSINCJAVA", "LOGPROCESSOSINCJAVA", "LOGERROSINCECFJAVA", "REGISTRO_1400",
                        "PARAPDV.KARDEXMOSTRAPRECOCUSTO", "PARAPDV.KARDEXMOSTRAPRECOVENDA", "CARTCON.MODELOCARTAO",
                        "NFSAIDC.TOTALFCP", "NFSAIDC.TOTALFCPST", "PARAMSPED.DISPENSAENTREGAECD",
                        "FAMILIA.DIASESTMAXIMO", "FAMILIA.DIASESTMINIMO", "FAMILIA.COEFICIENTESEGURANCA",
                        "SUBGRUP.COEFICIENTESEGURANCA", "ENCEFAT.VLRCHTROCO", "ENCERRA.CLIENTEPROSPECCAOWEB",
                        "PARAPAG.CODEMPRESAPROFISSIONAL", "PARAPAG.CODOPERPROFISSIONAL",
                        "PARAPAG.TIPODOCTOPROFISSIONAL", "PARAPAG.CODMOEDAPROFISSIONAL",
                        "PARAPAG.CONTACXAPROFISSIONAL", "PARAPAG.CODBANCOPROFISSIONAL", "PARAPAG.CODCARTPROFISSIONAL",
                        "PARAPAG.CENTROCUSTOPROFISSIONAL", "PARAPAG.CODHISTORICOPROFISSIONAL"})
    semEstes << QString::fromLatin1(t);
  // The tables and columns steps BANCO 21.09, 21.10, HOMOLOGACAO ECF 21.10 and
  // 22.02 (entries 158 to 161) make.
  for (const char* t :
       {"LOGPRECOSPRODUTO", "PADRAOPRODIMPORTADO", "FORMULASDIFAL", "FORMULASDIFALPORESTADO", "CUPOMTROCA",
        "ECF_REGISTROJ1", "ECF_REGISTROJ2", "ESPELHOECF_REGISTROJ1", "ESPELHOECF_REGISTROJ2",
        "CONTACONTABIL_TPO_FILIAL", "PARAMFE", "DADOS_POS", "NFSAIDCDEDUCAOBASEISS", "PRODUTOSHOTCOLOR",
        "COTACOESENVIADAS", "LANCAMENTOCREDITOICMS", "PARAMECF.INCLUIITENSIMPORTACAOPEDIDOS", "CREDITOS.SINCRONIZADO",
        "CDOPERC.SIMPLESREMESSA", "PARANF.EXIBIRVALORESIMPOSTOSDANFE", "PARAMSPED.CONTACTBRECEITA",
        "PARAMSPED.CONTACTBDESPESA", "OS_OSCABECALHO.VALORACRESCIMO", "PARAMECF.RECUPERADADOSCUPONS",
        "PEDIDOI.VALIDADETROCADIAS", "PARATLM.BLOQTIPOVENDACLIENTEORC", "CLIENTECONTATOS.ENVIAREMAILBOLETO",
        "PARANFE.USAENVIOSINCRONO", "PARAPDV.DATAENTREGAPADRAO", "PARAPDV.SOLICITARSENHAINCLUIRPEDIDO",
        "PARAPDV.SOLICITARSENHAALTERARPEDIDO", "PRECOFILIAL.CODPROMOCAO", "PRODUTO.MARKUPPRECO1",
        "GRUPROD.MARKUPPRECO1", "PRECOFILIAL.MARKUPPRECO1", "FILIAIS.GERARETENCAOISS", "PARAFAT.CALCULAPRECOMARKUP",
        "PARAMSPED.ALIQICMSPRODUTONACIONAL", "PARAMSPED.CODAJUSTEECOMMERCE_C197", "CDOPERC.APROPRIACAOCREDITOICMS",
        "CDOPERC.NOTAFATURAMENTOECOMMERCE", "CDOPERC.CONTACONTABILSERVICO", "PARAMECF.TIPODOCRECEBER",
        "PARAMECF.TIPODOCCARTAO", "PARAMECF.IMPRIMEENDERECO", "NFENTRI.VLRICMSOPANTERIOR",
        "INCIEST.VLRICMSOPIMPLANTACAO", "PARAREC.VALIDARCXAABERTONALIQ", "ENCERRA.TROCA", "ENCERRA.VLRCTF",
        "ENCEFAT.TROCA", "CONVENCEFAT.IDPAGAMENTO", "PARANFCE.MENSAGEMINTERESSECONTRIBUINTE",
        "NFSAIDC.ENTREGADOMICILIO", "PEDIDOC.FATURADOPELANF", "PEDIDOC.CODORCAMENTOSHOTCOLOR", "PRODUTO.CODSHOTCOLOR",
        "PARAFAT.USAINTEGRACAOSHOTCOLOR", "PEDIDOI.DESCRICAOTINTA", "PARAPESQ.EXIBEPRODBLOQDESATIVADO",
        "FILIAIS.MASCARACTB"})
    semEstes << QString::fromLatin1(t);
  // The tables and columns steps BANCO 21.05 to NF SIMULTANEA 21.10 (entries
  // 154 to 157) make.
  for (const char* t : {"PRODUTODESCONTOATACADO", "VALORESDESCONTOATACADO", "CONFEMISSAONFELOTE", "CNAE",
                        "CNAEPORFILIAL", "GREL_QUERY_USUARIOS", "LIBERAORVALISGESTOR", "LIBERACOES",
                        "SERIESNFMAQUINA", "NUMERACAOSERIENFE", "PEDIDOSSELNFVARPED", "NFECERT.CERTIFICADOA3",
                        "CFOP.NAOGERADIFAL", "PRODUNID.PRECO4", "NFSAIDC.FLAGMULTISERIES"})
    semEstes << QString::fromLatin1(t);
  teste::criaBancoFormatoAntigo(arquivo, semEstes);
  TConexaoBanco antigo(TTipoConexao::DbExpress, QStringLiteral("CnAntigo"));
  antigo.setCaminhoBanco(arquivo);
  antigo.setUsuario(teste::usuarioBanco());
  antigo.setSenha(teste::senhaBanco());
  const QStringList faltas = teste::diferencasDoDicionario(&antigo);
  EXPECT_EQ(faltas.size(), semEstes.size());
  EXPECT_TRUE(faltas.contains("falta a coluna PARACTB.MASCARACTB"));
  EXPECT_TRUE(faltas.contains("falta a tabela CADOPER"));
  EXPECT_TRUE(faltas.contains("falta a coluna SANGRIA.ESPELHOSANGRIA"));

  QStringList errosAntigo, progressoAntigo;
  const auto atualiza = [&] {
    errosAntigo.clear();
    progressoAntigo.clear();
    PAtualizaBancoCompleto(
      &antigo, true, [&](const QString& t, int p) { progressoAntigo << QString::number(p) + ": " + t; },
      [&](const QString& t, const QString& d) { errosAntigo << t + " | " + d; }, "EMPRESA");
  };
  // Those steps alone bring the tables they make to the dictionary's shape.
  {
    QList<TEntradaListaAnterior> lista = FListaAnterior().mid(0, 65);
    // The bank steps carried after them, in list order: 9.07d to 10.09a with
    // the report tool's tables (entries 66 to 74), 10.11 to 12.11a (75 to 92),
    // 13.02a to 13.08 with the vehicle plates (93 to 96), 13.11 and 14.02 (97,
    // 98), BANCO 14.07, which a database from nothing runs too (99), then
    // 14.12 and the voiding records' fix (100, 101), 15.04 to 15.10 (102 to
    // 104), 16.03 and 16.08 (105, 106), then 16.12 to 17.12 (107 to 122)
    // and 18.05 to 19.03 with the portfolio types (123 to 130).
    for (int posicao : {66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78, 79, 80, 81, 82, 83, 84, 85, 86, 87, 88, 89,
                        90, 91, 92, 93, 94, 95, 96, 97, 98, 99, 100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111,
                        112, 113, 114, 115, 116, 117, 118, 119, 120, 121, 122,
                        // 18.05 and 18.08 (123, 124)
                        123, 124,
                        // 18.12 to 19.03 - TIPO CARTEIRA and the first IBPT name (125 to 130)
                        125, 126, 127, 128, 129, 130,
                        // 10POS to ECF 19.06 with the second IBPT name (131 to 135)
                        131, 132, 133, 134, 135,
                        // 19.07 (136)
                        136,
                        // 20.03, PRJ_REFACTORY_NFSAIDA, an IBPT name, SAT 19.09 and PRJ_REFACTORY 20.01 (137 to 141)
                        137, 138, 139, 140, 141,
                        // 20.02 BASEICM, 20.03 BOLETOZIV, 20.03 FUSO HORARIO and 20.05 (142 to 145)
                        142, 143, 144, 145,
                        // the third IBPT name (146)
                        146,
                        // 20.08 and NOVO DAV (147, 148)
                        147, 148,
                        // PRJ_REFACTORY_NFENT and PRJ_REFACTORY 20.09 (149, 150)
                        149, 150,
                        // 21.02 to 21.04 (151 to 153)
                        151, 152, 153,
                        // 21.05, 21.07, 21.08 and NF SIMULTANEA 21.10 (154 to 157)
                        154, 155, 156, 157,
                        // 21.09, 21.10, HOMOLOGACAO ECF 21.10 and 22.02 (158 to 161)
                        158, 159, 160, 161,
                        // 22.03 to PERFIL IMPOSTO 23.11 (162 to 167)
                        162, 163, 164, 165, 166, 167})
      lista << FListaAnterior()[posicao - 1];
    TAtualizaBaseDados passos(&antigo, {}, [&](const QString& t, const QString& d) { errosAntigo << t + " | " + d; },
                              true);
    passos.setLista(lista);
    passos.PExecutaAtualizacaoAnterior();
    // The archive step runs in its own module only: here as that module's run would.
    PAtualizaGeracaoArquivoMorto(passos, QString::fromUtf8(FListaAnterior()[51].nome), true);
    if (antigo.emTransacao()) antigo.confirmar();
    TUtilsAtualizaBD(&antigo, {}, {}, true).PLiberaTravaAtualizacao();
    EXPECT_TRUE(errosAntigo.isEmpty()) << errosAntigo.join('\n').toStdString();
    // The objects the stock-movement procedures and the integration
    // triggers call are there before the steps that call them.
    EXPECT_EQ(teste::linhasConsulta(&antigo, "SELECT (SELECT COUNT(*) FROM RDB$EXCEPTIONS WHERE RDB$EXCEPTION_NAME = "
                                             "'ENAO_ACHOU_MVGERAL'), (SELECT COUNT(*) FROM RDB$PROCEDURES WHERE "
                                             "RDB$PROCEDURE_NAME = 'PGRAVA_MVINTEGGERAL') FROM RDB$DATABASE"),
              QStringList{"1|1"});
    // The bank steps leave what later steps and the dictionary repair
    // complete (indices of later versions, columns the dictionary relaxed).
    const QStringList interinas = teste::diferencasDoDicionario(&antigo);
    const QStringList esperadas({// The DAV step leaves the branch in the keys of the payment
                           // tables the dictionary describes to the dictionary's pass.
                           "falta a coluna DAVPV_TICKET.CODEMPRESA",
                           "DAVPV_TICKET: chave primária (ID_DAVPV,CODEMPRESA) ausente; há (ID_DAVPV)",
                           "DOCUREC: índice DOCUREC4 (DT_VENCIMENTO) ausente",
                           // (MOVIREC's index on NUMORD is step 20.08's MOVIREC_IDX4;
                           // 21.07 lets ORCITEM.CODPROD accept NULL again.)
                           // The tax profiles' columns of later versions.
                           // The ECF cash closings' id, numbered by a step of the newer list.
                           "falta a coluna FECHAMENTOCXAECFC.IDFECHAMENTOCAIXA",
                           // The DIFAL formulas' base-inside mark, which the newer
                           // list's DIFAL formulas step adds to the table 21.10 makes.
                           "falta a coluna FORMULASDIFALPORESTADO.BCDIFALNAOCONTRIBDENTRO",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO.CODCLASSIFICACAOFISCAL",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO.CODSEGMENTO",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO.PADRAO",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO.BLOQUEARALTERACAOEMISSAONF",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO.STPISENTRADA",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO.CSTPISENTRADA",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO.ALIQPISENTRADA",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO.STCOFINSENTRADA",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO.CSTCOFINSENTRADA",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO.ALIQCOFINSENTRADA",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO.ALTERAVALORTAGICMSUFDEST",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO_UF.ID_PERFILIMPOSTO_TRIBUTACAO",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO_UF.CST",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO_UF.CSOSN",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO_UF.CFOP",
                           "falta a coluna PERFILIMPOSTO_TRIBUTACAO_UF.MOTIVODESONERACAO",
                           // The monophasic fuel columns of the ANP products, of later steps.
                           "falta a coluna PRODUTOANP.ADREMICMS",
                           "falta a coluna PRODUTOANP.ANPMONOFASICO",
                           "falta a coluna PRODUTOANP.UNIDADETRIB",
                           "falta a coluna PRODUTOANP.GERAORIGCOMB",
                           // The technical sheets' produced quantity, filled by a step of the newer list.
                           "falta a coluna FICHATECNICAC.QUANTPRODUZIDA",
                           // The agreement liquidations as step 19.04 keys them; the
                           // update's correction adds the member's registration.
                           "LIQRECEBERCONV.MATRICULA: deveria ser NOT NULL",
                           "LIQRECEBERCONV: chave primária (CODEMPRESA,ORDEMLIQRECEBER,CONVENIO,MATRICULA) ausente; "
                           "há (CODEMPRESA,ORDEMLIQRECEBER,CONVENIO)",
                           "LIQLOTEPAGAR: índice IDX1_LIQLOTEPAGAR (NUMORDBAN1) ausente",
                           "FICHACADASTRAL.NOMECLI: não deveria ser NOT NULL",
                           "FICHACADASTRAL.CGCCPFCLI: não deveria ser NOT NULL",
                           // The time zone's columns of later layouts.
                           "falta a coluna FUSOHORARIO.ULTIMADATA_SEFAZ",
                           "falta a coluna FUSOHORARIO.ULTIMAHORA_SEFAZ",
                           // The header columns the dictionary relaxed (18.08 makes
                           // BIFOCAL_MULTIFOCAL, 21.07 the prism bases), and the
                           // indices of a patient's prescriptions.
                           "RECEITAOFTALMOLOGICA: índice IDX_RECEITAOFT_CABECALHO (CODCABRECEITAOFT,CODEMPRESA) "
                           "ausente",
                           "CAB_RECEITAOFTALMOLOGICA.DATAPROGLABORATORIO: não deveria ser NOT NULL",
                           "CAB_RECEITAOFTALMOLOGICA.DATARECEITA: não deveria ser NOT NULL",
                           "CAB_RECEITAOFTALMOLOGICA.CODMEDICO: não deveria ser NOT NULL",
                           "CAB_RECEITAOFTALMOLOGICA: índice IDX_CABRECEITAOFT_CLIENTE (CODCLIENTE) ausente",
                           "FORMULAI.TIPOITEM: não deveria ser NOT NULL",
                           "RATEIOCUSTOCH: índice RATEIOCUSTOCH_IDX1 (CODEMPRESA,CODBANCO,CODAGEN,CONTA,NUMCHEQUE) "
                           "ausente"});
    QStringList sobram, faltam;
    for (const QString& d : interinas)
      if (!esperadas.contains(d)) sobram << d;
    for (const QString& d : esperadas)
      if (!interinas.contains(d)) faltam << d;
    EXPECT_EQ(interinas, esperadas) << "a mais: " << sobram.join(" | ").toStdString()
                                    << "; a menos: " << faltam.join(" | ").toStdString();
  }
  const bool listaInteira = teste::listaAnteriorInteira();
  atualiza();
  if (!listaInteira) {
  // The first step this version does not carry.
  const QString primeira = QString::fromUtf8(FListaAnterior()[153].nome);
  EXPECT_EQ(errosAntigo, QStringList{"Erro na atualização do banco de dados. | Exceção: A etapa de atualização \"" +
                                     primeira +
                                     "\" não está disponível nesta versão do programa. Ela e as seguintes não foram "
                                     "aplicadas."});
  EXPECT_TRUE(progressoAntigo.contains("0: " + primeira));
  } else {
    // Every entry is carried: the walk goes through the whole list without
    // a failure, and every step that applies is recorded.
    EXPECT_TRUE(errosAntigo.isEmpty()) << errosAntigo.join('\n').toStdString();
    EXPECT_TRUE(teste::entradasNaoGravadas(&antigo).isEmpty())
      << teste::entradasNaoGravadas(&antigo).join('\n').toStdString();
  }
  EXPECT_TRUE(teste::diferencasDoDicionario(&antigo).isEmpty()) << teste::diferencasDoDicionario(&antigo).join('\n').toStdString();
  EXPECT_TRUE(teste::diferencasDoDicionario(cn()).isEmpty()) << teste::diferencasDoDicionario(cn()).join('\n').toStdString();
  const QStringList esquemaAntigo = teste::esquema(&antigo);
  const QStringList esquemaNovo = teste::esquema(cn());
  EXPECT_EQ(esquemaAntigo, esquemaNovo);
  for (qsizetype i = 0; i < qMax(esquemaAntigo.size(), esquemaNovo.size()) && esquemaAntigo != esquemaNovo; ++i)
    if (esquemaAntigo.value(i) != esquemaNovo.value(i)) {
      ADD_FAILURE() << esquemaAntigo.value(i).toStdString() << "  <>  " << esquemaNovo.value(i).toStdString();
      break;
    }

  // The code domains refuse NULL on both, as a database created from nothing has them.
  const QString dominiosObrigatorios =
    QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$FIELDS WHERE RDB$FIELD_NAME IN ('CHAR1', 'CHAR2', 'CHAR6', "
                   "'CHAR8', 'CHAR10') AND RDB$NULL_FLAG = 1 ORDER BY 1");
  EXPECT_EQ(teste::linhasConsulta(&antigo, dominiosObrigatorios),
            QStringList({"CHAR1", "CHAR10", "CHAR2", "CHAR6", "CHAR8"}));
  const QString dominiosComPadrao =
    QStringLiteral("SELECT TRIM(RDB$FIELD_NAME), COALESCE(RDB$NULL_FLAG, 0), RDB$DEFAULT_SOURCE FROM RDB$FIELDS "
                   "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 AND RDB$FIELD_NAME NOT STARTING WITH 'RDB$' ORDER BY 1");
  EXPECT_EQ(teste::linhasConsulta(cn(), dominiosComPadrao), teste::linhasConsulta(&antigo, dominiosComPadrao));

  const QStringList scriptsAntigo = teste::linhasConsulta(&antigo, QStringLiteral("SELECT SCRIPT FROM SCRIPTS ORDER BY 1"));
  atualiza();
  EXPECT_EQ(teste::esquema(&antigo), esquemaAntigo);
  if (listaInteira) {
    // Run again, the whole list finds nothing to do.
    EXPECT_TRUE(errosAntigo.isEmpty()) << errosAntigo.join('\n').toStdString();
    const QStringList depois = teste::linhasConsulta(&antigo, QStringLiteral("SELECT SCRIPT FROM SCRIPTS ORDER BY 1"));
    // (Found in the dictionary's format now, it is marked as one of the
    // program's own databases: that mark is the only new row.)
    QStringList novos, sumidos;
    for (const QString& s : depois)
      if (!scriptsAntigo.contains(s) && s != QLatin1String(kScriptBancoDoPrograma)) novos << s;
    for (const QString& s : scriptsAntigo)
      if (!depois.contains(s)) sumidos << s;
    EXPECT_TRUE(novos.isEmpty() && sumidos.isEmpty())
      << "novos: " << novos.join(", ").toStdString() << "; sumidos: " << sumidos.join(", ").toStdString() << "; "
      << scriptsAntigo.size() << " -> " << depois.size();
  }
  antigo.desconectar();
}

// An up-to-date run reads SCRIPTS once for both lists.
TEST_F(ListaAnterior, ScriptsLidosUmaVez)
{
  TInjecaoFalhas::armar(0);
  PAtualizaBancoCompleto(cn(), true, {}, [this](const QString& t, const QString& d) { erros << t + " | " + d; },
                         "EMPRESA");
  TInjecaoFalhas::desarmar();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  QStringList leituras;
  for (const QString& t : TInjecaoFalhas::textos())
    if (t.contains(QLatin1String("FROM SCRIPTS"), Qt::CaseInsensitive)) leituras << t;
  EXPECT_EQ(leituras.size(), 1) << leituras.join('\n').toStdString();
}

// The steps keep to the dictionary: a column it defines is neither narrowed
// nor retyped, and a key or index the table has on the same columns is not
// made again under another name.
TEST_F(ListaAnterior, EtapasMantemODicionario)
{
  sql("CREATE TABLE TESTE_LISTA (ID INTEIRO NOT NULL)");
  auto m = motor();
  usaLista(*m, {{1, "PASSO DICIONARIO", V::S, C::Sempre}});
  m->passos().adiciona(TMomentoPasso::Passos, 1, {}, true, [](TAtualizaBaseDados& mm, const QString&, bool) {
    mm.fbAtualizaCampo("PARACTB", "MASCARACTB", "VARCHAR10", "", "");
    mm.fbAtualizaCampo("IDENMOE", "DESCRICAO", "VARCHAR40", "", "");
    mm.fbAtualizaEstruturaIndex("IDENMOE_OUTRO", "IDENMOE", "DESCRICAO,CODMOEDA", false, false);
    mm.fbCriaConstraint("PK", "PK_IDENMOE_OUTRA", "CODMOEDA", "IDENMOE", {}, {});
    // Outside the dictionary, what is asked.
    mm.fbAtualizaCampo("TESTE_LISTA", "NOVA", "VARCHAR10", "", "");
    mm.fbAtualizaEstruturaIndex("TESTE_LISTA_IDX1", "TESTE_LISTA", "ID", false, false);
  });
  m->PExecutaAtualizacaoAnterior();
  EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
  const auto dominio = [this](const char* t, const char* c) {
    return valor(QStringLiteral("SELECT RDB$FIELD_SOURCE FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = '%1' "
                                "AND RDB$FIELD_NAME = '%2'").arg(t, c));
  };
  EXPECT_EQ(dominio("PARACTB", "MASCARACTB"), "VARCHAR20");
  EXPECT_EQ(dominio("IDENMOE", "DESCRICAO"), "VARCHAR10");
  EXPECT_EQ(dominio("TESTE_LISTA", "NOVA"), "VARCHAR10");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$RELATION_NAME = 'IDENMOE'"), "2");
  EXPECT_EQ(valor("SELECT COUNT(*) FROM RDB$INDICES WHERE RDB$INDEX_NAME = 'TESTE_LISTA_IDX1'"), "1");
  EXPECT_EQ(scripts(), scriptsIniciaisMais({"PASSO DICIONARIO"}));
}
