// The special regimes of a branch on a real database: the DAO's numbering,
// reading and writing, the overlap rule between credit reversals, and the
// regimes removed with their branch in the same transaction.
#include "UApoioCadastrosSimples.h"
#include "UFalhaEmCadaComando.h"
#include "core/base/UExcecao.h"
#include "core/bd/UConexoesPrograma.h"
#include "registers/company/UCadastroFilialBO.h"
#include "registers/company/URegimeEspecial.h"
#include "schema/UAtualizacaoBaseDados.h"
#include <memory>

namespace {

using namespace regimeespecial;

// The year is fixed at 2026 and the time at midnight, so tests can compare literal text such as
// "10/01/2026" and equality with a stored date depends on the day alone.
QDateTime reDia(int dia, int mes = 1) { return QDateTime(QDate(2026, mes, dia), QTime(0, 0)); }

// The id also feeds the code and the description, so a row read back can be traced to the regime
// that wrote it: id 1 gives "RE-1" and "REGIME 1". The caller owns the result and may move it into
// a list or pass it by reference to the DAO.
std::unique_ptr<TRegimeEspecial> reNovo(int id, const QString& filial, int tipo, QDateTime ini, QDateTime fim)
{
  auto r = std::make_unique<TRegimeEspecial>();
  r->SetId(id);
  r->SetCodEmpresa(filial);
  r->SetCodRegimeEspecial(QStringLiteral("RE-%1").arg(id));
  r->SetDescricao(QStringLiteral("REGIME %1").arg(id));
  r->SetTipo(tipo);
  r->SetPeriodoInicial(ini);
  r->SetPeriodoFinal(fim);
  r->SetEmbasamentoFiscal(QStringLiteral("Art. 6"));
  return r;
}

TEST(ReRegrasRegime, RegistroNovoVazio)
{
  TRegimeEspecial r;
  EXPECT_EQ(r.GetId(), 0);
  EXPECT_EQ(r.GetTipo(), 0);
  EXPECT_TRUE(r.GetCodEmpresa().isEmpty());
  EXPECT_FALSE(r.GetPeriodoInicial().isValid());
  EXPECT_EQ(FTextoTipo(0), "0 - Outros");
  EXPECT_EQ(FTextoTipo(1), "1 - Estorno de Crédito");
}

TEST(ReRegrasRegime, SobreposicaoDeEstornosDeCredito)
{
  // Existing: a credit reversal from 10/01 to 20/01 (id 1) and an "other" from 01/02 to 28/02 (id 2).
  TColRegimeEspecial existentes;
  existentes.Add(reNovo(1, "01", 1, reDia(10), reDia(20)));
  existentes.Add(reNovo(2, "01", 0, reDia(1, 2), reDia(28, 2)));
  // The expected value is the position in the list, not the id: 0 points to the reversal with id
  // 1, and -1 means no conflict. The alteration column holds the id of the row being edited, which
  // must not conflict with its own old period; 0 stands for an inclusion.
  const struct {
    const char* caso;
    int tipo;
    QDate ini, fim;
    int emAlteracao;
    int esperado;
  } casos[] = {
    {"before it", 1, QDate(2026, 1, 1), QDate(2026, 1, 9), 0, -1},
    {"after it", 1, QDate(2026, 1, 21), QDate(2026, 1, 31), 0, -1},
    {"starts on its end", 1, QDate(2026, 1, 20), QDate(2026, 1, 25), 0, 0},
    {"ends on its start", 1, QDate(2026, 1, 5), QDate(2026, 1, 10), 0, 0},
    {"inside it", 1, QDate(2026, 1, 12), QDate(2026, 1, 15), 0, 0},
    {"encloses it", 1, QDate(2026, 1, 5), QDate(2026, 1, 25), 0, 0},
    {"the row under alteration", 1, QDate(2026, 1, 5), QDate(2026, 1, 25), 1, -1},
    {"over an other-type regime", 1, QDate(2026, 2, 5), QDate(2026, 2, 6), 0, -1},
    {"an other-type regime", 0, QDate(2026, 1, 12), QDate(2026, 1, 15), 0, -1},
  };
  // Both ends of a period belong to it. Against 10/01 to 20/01, a start on the 20th conflicts and
  // a start on the 21st does not. A conflict also needs the reversal type on both sides, which the
  // last two cases check one side at a time.
  for (const auto& c : casos)
    EXPECT_EQ(FIndiceConflitante(existentes, c.tipo, c.ini, c.fim, c.emAlteracao), c.esperado) << c.caso;
  // The type comes from the regime being entered, but the dates quoted are those of the existing
  // row, so the user learns which period is taken.
  EXPECT_EQ(FMensagemConflito(1, *existentes.Items(0)),
            "Não será permitido inserir um regime com o tipo \"1 - Estorno de Crédito\", entre o período "
            "\"10/01/2026\" e \"20/01/2026\" pois já existe um registro vinculado a esta filial.\r\rSelecione outro "
            "tipo de regime especial, informe outro período ou altere o registro correspondente.");
}

class ReRegimeEspecial : public TesteJanelaCadastro {
protected:
  TConexaoBanco* cn() { return TConexoesPrograma::get()->DbOrvalis(); }
};

TEST_F(ReRegimeEspecial, DaoNumeraLeGravaEApaga)
{
  // Starting without the generator shows that the DAO can number regimes on a database that lacks
  // it. Firebird raises an error when a missing generator is dropped, hence the check first.
  if (contagem("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_REGIMEESPECIAL'") > 0)
    executar("DROP GENERATOR GEN_REGIMEESPECIAL");
  TRegimeEspecialDao dao(cn());
  // Two calls with no insert between them give 1 and 2, so the number is used up by the call
  // itself and does not come from the rows in the table.
  EXPECT_EQ(dao.ProximoId(), 1);
  EXPECT_EQ(dao.ProximoId(), 2);

  auto primeiro = reNovo(1, "01", 1, QDateTime(QDate(2026, 1, 10), QTime(15, 30)), reDia(20));
  EXPECT_TRUE(dao.Inserir(*primeiro));
  EXPECT_TRUE(dao.Inserir(*reNovo(2, "01", 0, reDia(1, 2), reDia(28, 2))));
  EXPECT_EQ(dao.ListaPorFilial("02"), nullptr);  // none, not an empty list
  auto lista = dao.ListaPorFilial("01");
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->Count(), 2);
  // The order of the list is not part of what is tested, so the row is picked by its id.
  const TRegimeEspecial* lido = lista->Items(0)->GetId() == 1 ? lista->Items(0) : lista->Items(1);
  EXPECT_EQ(lido->GetPeriodoInicial(), reDia(10));  // the time of day is dropped
  EXPECT_EQ(lido->GetCodRegimeEspecial(), "RE-1");
  EXPECT_EQ(lido->GetEmbasamentoFiscal(), "Art. 6");
  EXPECT_EQ(lido->GetTipo(), 1);

  primeiro->SetDescricao("ALTERADO");
  EXPECT_TRUE(dao.Alterar(*primeiro));
  EXPECT_EQ(dao.BuscaPorId(1)->GetDescricao(), "ALTERADO");
  EXPECT_EQ(dao.BuscaPorId(9), nullptr);
  // Id 9 was not stored: altering it reports false and raises nothing, just as the search for it
  // gives null.
  EXPECT_FALSE(dao.Alterar(*reNovo(9, "01", 0, reDia(1), reDia(2))));

  // The result tells whether rows were removed: branch 02 has none and gives false, branch 01
  // loses both of its regimes and gives true.
  EXPECT_FALSE(dao.ExcluirPorFilial("02"));
  EXPECT_TRUE(dao.ExcluirPorFilial("01"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM REGIMEESPECIAL"), 0);

  // A failed write names the DAO and the reason.
  EXPECT_TRUE(dao.Inserir(*reNovo(3, "01", 0, reDia(1), reDia(2))));
  try {
    // Id 3 is already stored, so the database refuses the second insert. The failure below is
    // reached only if no exception was thrown.
    dao.Inserir(*reNovo(3, "01", 0, reDia(1), reDia(2)));
    ADD_FAILURE() << "duplicate accepted";
  } catch (const EErro& e) {
    EXPECT_TRUE(e.mensagem().startsWith("Ocorreu um erro ao tentar inserir os dados da TRegimeEspecialDao.\rMotivo: "))
      << e.mensagem().toStdString();
  }
}

TEST_F(ReRegimeEspecial, ExclusaoDaFilialLevaOsRegimesNaMesmaTransacao)
{
  executar("INSERT INTO FILIAIS (CODEMPRESA, NOMEEMPRESA, FILIALATIVA) VALUES ('07', 'FILIAL 07', 'S')");
  TRegimeEspecialDao dao(cn());
  dao.Inserir(*reNovo(1, "07", 1, reDia(10), reDia(20)));
  // The regime of branch 01 is the control row: a deletion that forgot the branch condition would
  // remove it too.
  dao.Inserir(*reNovo(2, "01", 1, reDia(10), reDia(20)));
  TCadastroFilialBO bo(cn());
  // The three tables named are those the branch deletion is watched on. After the helper returns,
  // the deletion has taken effect, as the two checks below confirm.
  teste::verificaFalhaEmCadaComando(conexao(), {"FILIAIS", "REGIMEESPECIAL", "FILIAISEMAIL"},
                                    [&] { bo.PExcluiFilial("07"); });
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM FILIAIS WHERE CODEMPRESA = '07'"), 0);
  EXPECT_EQ(lista("SELECT CODEMPRESA AS C FROM REGIMEESPECIAL"), "01");
}

TEST_F(ReRegimeEspecial, GeradorCriadoPelaAtualizacaoDaBase)
{
  const auto existe = [this] {
    return contagem("SELECT COUNT(*) FROM RDB$GENERATORS WHERE RDB$GENERATOR_NAME = 'GEN_REGIMEESPECIAL'") > 0;
  };
  const auto atualiza = [this] {
    QStringList erros;
    TAtualizacaoBaseDados::PAtualizaBase(
      conexao(), false, {}, [&erros](const QString& t, const QString& d) { erros << t + " | " + d; }, {});
    // Errors reach the test through the callback and not as exceptions, so the list has to be
    // compared or a failed update would go unnoticed.
    EXPECT_EQ(erros, QStringList());
  };
  // A new database has it from its first update: the first regime is number 1.
  EXPECT_TRUE(existe());
  EXPECT_EQ(TRegimeEspecialDao(cn()).ProximoId(), 1);
  // Made for a database that already holds regimes, it starts after them.
  executar("DROP GENERATOR GEN_REGIMEESPECIAL");
  // The row is written by SQL, without ProximoId, so the recreated generator can learn of 41 only
  // from the table. Its next number must then be 42.
  executar("INSERT INTO REGIMEESPECIAL (ID, CODEMPRESA) VALUES (41, '01')");
  atualiza();
  EXPECT_TRUE(existe());
  EXPECT_EQ(TRegimeEspecialDao(cn()).ProximoId(), 42);
  // A later update leaves it as it stands.
  atualiza();
  // Number 42 was taken but no row was stored with it, so the highest id is still 41. An update
  // that set the generator again would give 42 a second time; 43 shows it was left alone.
  EXPECT_EQ(TRegimeEspecialDao(cn()).ProximoId(), 43);
}

} // namespace
