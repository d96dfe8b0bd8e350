// Deletion in a register window while another workstation works on the same
// rows: the deletion goes by the key of the row the user confirmed, the usage
// check runs again where the row is deleted, and a row removed or put in use
// meanwhile is refused without touching any other row, MVINTEG or MOVLOG.
// The other workstation acts while the confirmation is on screen (or before
// it, for a row left on display): through the server another program, on
// the embedded engine another attachment.
#include "UApoioCadastros.h"
#include "registers/master/UCadTipFor.h"
#include "registers/master/UTabelaCadastro.h"
#include "UOutroPrograma.h"
#include "core/bd/UConsulta.h"
#include "core/bd/UFuncoesBD.h"
#include "core/bd/UTransacao.h"
#include <functional>
#include <tuple>
#include <utility>
#include <gtest/gtest.h>

namespace {

// Answers questions from the script, first running what the other
// workstation does while the question is on screen.
class TRoteiroComOutroUsuario : public TRoteiroMensagens {
public:
  std::function<void()> aoPerguntar;
  bool confirmar(const QString& titulo, const QString& texto, bool padraoNao) override
  {
    if (aoPerguntar) std::exchange(aoPerguntar, {})();
    return TRoteiroMensagens::confirmar(titulo, texto, padraoNao);
  }
};

// The supplier-type register auditing its changes, so that a MOVLOG row would
// show up too.
class TCadTipForAuditadoConcorrente : public TCadTipFor {
public:
  TCadTipForAuditadoConcorrente() { const_cast<TConfigCadastro&>(config()).tabelaAuditoria = "TIPOFOR"; }
};

enum class CaminhoExclusao { LinhaExibida, CodigoDigitado, DeleteNaPesquisa };
enum class AcaoOutroUsuario { Nada, ExcluiAntes, ExcluiDurante, UsaDurante };

struct TCasoExclusao {
  const char* nome;
  CaminhoExclusao caminho;
  AcaoOutroUsuario outro;
  bool pergunta;              // the confirmation is asked
  const char* aviso;          // the warning after it; empty: none
  const char* restantes;      // TIPOFOR codes afterwards
  const char* integracao;     // MVINTEG afterwards
  int auditoria;              // MOVLOG rows afterwards
};

const char* const kJaExcluidoPorOutro = "Este registro já foi excluído por outro usuário.\rNenhum registro foi excluído.";
const char* const kTipoEmUsoFornecedor = "Existe um ou mais fornecedor(es) associado(s) a este tipo.\rA exclusão não será permitida.";
const char* const kConfirmaExclusaoTipo = "Confirma Exclusão deste Tipo de Fornecedor ?";

// Each case runs on the embedded engine and through the server.
class ExclusaoConcorrente : public TesteCadastro,
                            public ::testing::WithParamInterface<std::tuple<TCasoExclusao, teste::TModoBanco>> {
protected:
  bool parametrizado() const { return ::testing::UnitTest::GetInstance()->current_test_info()->value_param() != nullptr; }
  teste::TModoBanco modoBanco() const override
  {
    return parametrizado() ? std::get<1>(GetParam()) : teste::TModoBanco::Embutido;
  }
  void SetUp() override
  {
    if (modoBanco() == teste::TModoBanco::Servidor && !teste::servidorDisponivel()) {
      m_pulado = true;
      GTEST_SKIP() << teste::kSemServidor;
    }
    TesteCadastro::SetUp();
    roteiro = std::make_shared<TRoteiroComOutroUsuario>();
    TMessageUtil::setApresentador(roteiro);
    mensagens = roteiro;
    for (const char* linha : {"'001', 'MATERIAL'", "'002', 'SERVICOS'", "'003', 'ALUGUEL'", "'004', 'MANUTENCAO'"})
      executar(QStringLiteral("insert into TIPOFOR (CODTIPO, DESCTIPO) values (%1)").arg(QString::fromLatin1(linha)));
    if (!TFuncoesBD::FExisteTabela(conexao(), "FORNECE"))
      executar("create table FORNECE (CODFORNEC VARCHAR(6) NOT NULL, CODTIPO VARCHAR(3))");
  }
  TCadTipFor* j() const { return static_cast<TCadTipFor*>(janela.data()); }
  // What the other workstation does to type "002", committed at once:
  // through the server another program, a process of its own; on the
  // embedded engine, which holds its file for one program, another
  // attachment of this one.
  std::function<void()> acaoDoOutro(AcaoOutroUsuario o)
  {
    if (modoBanco() == teste::TModoBanco::Servidor && o != AcaoOutroUsuario::Nada)
      return [this, o] {
        teste::TOutroPrograma outro(o == AcaoOutroUsuario::UsaDurante ? "DISABLED_ExOutroPrograma.UsaOTipo002"
                                                                       : "DISABLED_ExOutroPrograma.ExcluiOTipo002",
                                    caminhoBanco(), teste::senhaBanco());
        EXPECT_EQ(outro.resultado(), "feito");
      };
    switch (o) {
    case AcaoOutroUsuario::ExcluiAntes:
    case AcaoOutroUsuario::ExcluiDurante:
      return [this] { executar("delete from TIPOFOR where CODTIPO = '002'"); };
    case AcaoOutroUsuario::UsaDurante:
      return [this] { executar("insert into FORNECE (CODFORNEC, CODTIPO) values ('000001', '002')"); };
    case AcaoOutroUsuario::Nada:
      break;
    }
    return [] {};
  }
  void TearDown() override
  {
    if (!m_pulado) TesteCadastro::TearDown();
  }
  std::shared_ptr<TRoteiroComOutroUsuario> roteiro;
  bool m_pulado = false;
};

TEST_P(ExclusaoConcorrente, SoALinhaConfirmadaEExcluida)
{
  const TCasoExclusao c = std::get<0>(GetParam());
  abre<TCadTipFor>([] { return new TCadTipForAuditadoConcorrente; });
  // The row of "002" reaches the screen.
  if (c.caminho == CaminhoExclusao::LinhaExibida) {
    bt("BtCons")->click();
    ed("CodTipo")->setText("2");
    tecla(Qt::Key_Return, "\r");
    ASSERT_TRUE(j()->RegistroSelecionado());
    ASSERT_EQ(ed("DescTipo")->text(), "SERVICOS");
  } else if (c.caminho == CaminhoExclusao::DeleteNaPesquisa) {
    bt("BtPesq")->click();
    digita("SE");  // in description order: ALUGUEL, MANUTENCAO, MATERIAL, SERVICOS
    ASSERT_EQ(j()->grade()->registroAtual(), 3);
  } else {
    bt("BtExc")->click();
    ed("CodTipo")->setText("2");
  }
  if (c.outro == AcaoOutroUsuario::ExcluiAntes) acaoDoOutro(c.outro)();
  else roteiro->aoPerguntar = acaoDoOutro(c.outro);
  novasMensagens();

  if (c.pergunta) roteiro->responder(true);
  if (c.caminho == CaminhoExclusao::LinhaExibida) bt("BtExc")->click();
  else if (c.caminho == CaminhoExclusao::DeleteNaPesquisa) tecla(Qt::Key_Delete);
  else tecla(Qt::Key_Return, "\r");

  QStringList esperadas;
  if (c.pergunta) esperadas << QString::fromUtf8(kConfirmaExclusaoTipo);
  if (*c.aviso) esperadas << QString::fromUtf8(c.aviso);
  EXPECT_EQ(novasMensagens(), esperadas);
  if (*c.aviso) EXPECT_EQ(mensagens->caixas().last().tipo, TTipoMensagem::Alerta);
  EXPECT_EQ(valor("select list(CODTIPO, ',') from (select CODTIPO from TIPOFOR order by CODTIPO)").toString(),
            QString::fromLatin1(c.restantes));
  EXPECT_EQ(valor("select list(ACAO || ':' || CHAVE, ',') from MVINTEG").toString(), QString::fromLatin1(c.integracao));
  EXPECT_EQ(contagem("select count(*) from MOVLOG where NOMETAB = 'TIPOFOR'"), c.auditoria);
  // The window shows what the database holds now.
  EXPECT_EQ(j()->tabela()->RecordCount(), contagem("select count(*) from TIPOFOR"));
  if (c.caminho == CaminhoExclusao::DeleteNaPesquisa) EXPECT_TRUE(j()->grade()->isVisible());
  // A row on display that another workstation removed is not replaced by its neighbour.
  if (c.caminho == CaminhoExclusao::LinhaExibida && c.outro != AcaoOutroUsuario::UsaDurante && c.outro != AcaoOutroUsuario::Nada) {
    EXPECT_FALSE(j()->RegistroSelecionado());
    EXPECT_EQ(j()->Opcao(), "");
    EXPECT_EQ(ed("CodTipo")->text(), "");
  }
}

// Alteração of a row on display that another workstation removed: refused,
// and no other row takes the typed description.
TEST_F(ExclusaoConcorrente, AlteracaoDeLinhaRemovidaNaoAlteraAVizinha)
{
  abre<TCadTipFor>([] { return new TCadTipForAuditadoConcorrente; });
  bt("BtCons")->click();
  ed("CodTipo")->setText("2");
  tecla(Qt::Key_Return, "\r");
  ASSERT_TRUE(j()->RegistroSelecionado());
  executar("delete from TIPOFOR where CODTIPO = '002'");
  novasMensagens();
  bt("BtAlt")->click();
  EXPECT_EQ(novasMensagens(), QStringList{"Este registro foi excluído por outro usuário."});
  EXPECT_EQ(j()->Opcao(), "");
  EXPECT_FALSE(ed("DescTipo")->isEnabled());
  EXPECT_EQ(valor("select list(DESCTIPO, ',') from (select DESCTIPO from TIPOFOR order by CODTIPO)").toString(),
            "MATERIAL,ALUGUEL,MANUTENCAO");
  EXPECT_EQ(contagem("select count(*) from MVINTEG"), 0);
}

// The other program of the cases run through the server: it changes type
// "002" on the database it is given and commits.
void exOutroPrograma(const QString& sql)
{
  ASSERT_TRUE(teste::ehOutroPrograma());
  teste::responderComOTrabalho([&sql](TConexaoBanco* cn) {
    TTransacao t(cn);
    TConsulta q(cn);
    q.setSQL(sql);
    q.ExecSQL();
    t.confirmar();
    return QStringLiteral("feito");
  });
}

TEST(DISABLED_ExOutroPrograma, ExcluiOTipo002) { exOutroPrograma("delete from TIPOFOR where CODTIPO = '002'"); }

TEST(DISABLED_ExOutroPrograma, UsaOTipo002)
{
  exOutroPrograma("insert into FORNECE (CODFORNEC, CODTIPO) values ('000001', '002')");
}

INSTANTIATE_TEST_SUITE_P(
  Tabela, ExclusaoConcorrente,
  ::testing::Combine(::testing::Values(
    TCasoExclusao{"ExibidaSemConcorrencia", CaminhoExclusao::LinhaExibida, AcaoOutroUsuario::Nada, true, "", "001,003,004", "E:002", 1},
    TCasoExclusao{"ExibidaExcluidaAntes", CaminhoExclusao::LinhaExibida, AcaoOutroUsuario::ExcluiAntes, false, kJaExcluidoPorOutro, "001,003,004", "", 0},
    TCasoExclusao{"ExibidaExcluidaDurante", CaminhoExclusao::LinhaExibida, AcaoOutroUsuario::ExcluiDurante, true, kJaExcluidoPorOutro, "001,003,004", "", 0},
    TCasoExclusao{"ExibidaUsadaDurante", CaminhoExclusao::LinhaExibida, AcaoOutroUsuario::UsaDurante, true, kTipoEmUsoFornecedor, "001,002,003,004", "", 0},
    TCasoExclusao{"DigitadaExcluidaDurante", CaminhoExclusao::CodigoDigitado, AcaoOutroUsuario::ExcluiDurante, true, kJaExcluidoPorOutro, "001,003,004", "", 0},
    TCasoExclusao{"DigitadaUsadaDurante", CaminhoExclusao::CodigoDigitado, AcaoOutroUsuario::UsaDurante, true, kTipoEmUsoFornecedor, "001,002,003,004", "", 0},
    TCasoExclusao{"PesquisaSemConcorrencia", CaminhoExclusao::DeleteNaPesquisa, AcaoOutroUsuario::Nada, true, "", "001,003,004", "E:002", 1},
    TCasoExclusao{"PesquisaExcluidaAntes", CaminhoExclusao::DeleteNaPesquisa, AcaoOutroUsuario::ExcluiAntes, true, kJaExcluidoPorOutro, "001,003,004", "", 0},
    TCasoExclusao{"PesquisaExcluidaDurante", CaminhoExclusao::DeleteNaPesquisa, AcaoOutroUsuario::ExcluiDurante, true, kJaExcluidoPorOutro, "001,003,004", "", 0},
    TCasoExclusao{"PesquisaUsadaDurante", CaminhoExclusao::DeleteNaPesquisa, AcaoOutroUsuario::UsaDurante, true, kTipoEmUsoFornecedor, "001,002,003,004", "", 0}),
    ::testing::Values(teste::TModoBanco::Embutido, teste::TModoBanco::Servidor)),
  [](const ::testing::TestParamInfo<std::tuple<TCasoExclusao, teste::TModoBanco>>& i) {
    return std::string(std::get<0>(i.param).nome) +
           (std::get<1>(i.param) == teste::TModoBanco::Servidor ? "_Servidor" : "_Embutido");
  });

} // namespace
