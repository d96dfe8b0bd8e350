// The cash-posting period that each login moves, and the one test of an open
// cash that both checks of the users' cash openings share.
#include "UBancoTeste.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UTransacao.h"
#include "core/caixa/UPericxa.h"
#include "core/caixa/UPericxaDao.h"
#include "core/caixa/UPeriodoLanCxaBO.h"
#include "core/sessao/UAberturacaixaDao.h"

namespace {

struct Pc2CasoPeriodo {
  const char* descricao;
  const char* automatico;   // PARACXA.PERLANCAUT; nullptr: no PARACXA row
  bool periodoGravado;      // the branch has a period (01/01/2024 to 05/01/2024) before the call
  const char* acao;
  int antes, depois;
  bool deveGravar;          // false: the stored period (or its absence) stays
  bool baseServidor;        // true: the period is around the server's date, else around 10/03/2024
};

const Pc2CasoPeriodo kPc2CasosPeriodo[] = {
  {"automatic, no period yet, insert", "S", false, "I", 2, 5, true, true},
  {"automatic, stored period, update", "S", true, " A ", 2, 5, true, true},
  {"automatic, zero days: the server's day alone", "S", true, "A", 0, 0, true, true},
  {"manual: the base date given", "N", false, "I", 2, 5, true, false},
  {"no cash parameters: the base date given", nullptr, true, "A", 1, 1, true, false},
  {"unknown action writes nothing", "S", true, "X", 2, 5, false, true},
  {"unknown action without a period writes nothing", "S", false, "X", 2, 5, false, true},
};

} // namespace

class Pc2PeriodoCaixa : public TesteComBanco {
protected:
  QPair<QDate, QDate> periodo(const QString& filial)
  {
    return qMakePair(valor("SELECT DATAINI FROM PERICXA WHERE CODEMPRESA = '" + filial + "'").toDateTime().date(),
                     valor("SELECT DATAFIM FROM PERICXA WHERE CODEMPRESA = '" + filial + "'").toDateTime().date());
  }
};

TEST_F(Pc2PeriodoCaixa, AtualizaOPeriodoConformeParametrosEAcao)
{
  TPeriodoLanCxaBO* bo = TPeriodoLanCxaBO::getInstancia();
  ASSERT_EQ(bo, TPeriodoLanCxaBO::getInstancia());
  const QDate servidor = QDate::currentDate();
  const QDate informada(2024, 3, 10);
  for (const Pc2CasoPeriodo& caso : kPc2CasosPeriodo) {
    SCOPED_TRACE(caso.descricao);
    executar("DELETE FROM PARACXA");
    executar("DELETE FROM PERICXA");
    if (caso.automatico)
      executar(QString("INSERT INTO PARACXA (PERLANCAUT, DIASANTERIORES, DIASPOSTERIORES) VALUES ('%1', 0, 0)")
                 .arg(QString::fromUtf8(caso.automatico)));
    if (caso.periodoGravado)
      executar("INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '01.01.2024', '05.01.2024')");
    EXPECT_EQ(bo->periodoAutomaticoAtivo(), caso.automatico && QString(caso.automatico).trimmed() == "S");

    EXPECT_EQ(mensagemDe([&] { bo->atualizaPeriodoLancamento("01", "10/03/2024", caso.acao, caso.antes, caso.depois); }),
              "(nenhum erro)");
    const QDate base = caso.baseServidor ? servidor : informada;
    if (caso.deveGravar)
      EXPECT_EQ(periodo("01"), qMakePair(base.addDays(-caso.antes), base.addDays(caso.depois)));
    else if (caso.periodoGravado)
      EXPECT_EQ(periodo("01"), qMakePair(QDate(2024, 1, 1), QDate(2024, 1, 5)));
    else
      EXPECT_EQ(valor("SELECT COUNT(*) FROM PERICXA").toInt(), 0);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM PERICXA WHERE CODEMPRESA <> '01'").toInt(), 0);
  }
}

TEST_F(Pc2PeriodoCaixa, GravaNaTransacaoDeQuemChamaEVoltaComEla)
{
  executar("INSERT INTO PARACXA (PERLANCAUT, DIASANTERIORES, DIASPOSTERIORES) VALUES ('N', 0, 0)");
  TConexaoBanco* cn = TConexao::get()->getConexao();
  {
    TTransacao t(cn);
    TPeriodoLanCxaBO::getInstancia()->atualizaPeriodoLancamento("02", "10/03/2024", "I", 1, 1);
    EXPECT_EQ(cn->emTransacao(), true) << "the period starts and ends no transaction";
    std::unique_ptr<TPericxa> lido = TPericxaDao(cn).BuscarPorEmpresa("02");
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->Dataini(), QDate(2024, 3, 9));
    t.cancelar();
  }
  EXPECT_EQ(valor("SELECT COUNT(*) FROM PERICXA").toInt(), 0);
  EXPECT_EQ(TPericxaDao(cn).BuscarPorEmpresa("02"), nullptr);
}

TEST_F(Pc2PeriodoCaixa, FalhasChegamComOTextoDoPeriodo)
{
  TPeriodoLanCxaBO* bo = TPeriodoLanCxaBO::getInstancia();
  executar("INSERT INTO PARACXA (PERLANCAUT, DIASANTERIORES, DIASPOSTERIORES) VALUES ('N', 0, 0)");
  executar("INSERT INTO PERICXA (CODEMPRESA, DATAINI, DATAFIM) VALUES ('01', '01.01.2024', '05.01.2024')");
  // Inserting a period the branch already has.
  const QString duplicado = mensagemDe([&] { bo->atualizaPeriodoLancamento("01", "10/03/2024", "I", 0, 0); });
  EXPECT_TRUE(duplicado.startsWith("Não foi possível atualizar as inf. de 'Dia Anter./Post.' de Caixa.\r"
                                   "Ocorreu um erro ao tentar inserir os dados da TPericxaDao.\rMotivo: "))
    << duplicado.toStdString();
  EXPECT_TRUE(duplicado.endsWith("\rException"));
  // A base date that is no date.
  EXPECT_TRUE(mensagemDe([&] { bo->atualizaPeriodoLancamento("01", "31/02/2024", "A", 0, 0); })
                .endsWith("\rEConvertError"));
  EXPECT_EQ(periodo("01"), qMakePair(QDate(2024, 1, 1), QDate(2024, 1, 5)));

  executar("ALTER TABLE PARACXA DROP PERLANCAUT");
  TConexao::get()->descartarConexao();
  const QString leitura = mensagemDe([&] { bo->periodoAutomaticoAtivo(); });
  EXPECT_TRUE(leitura.startsWith("Não foi possível buscar a inf. de\rPeriodo de Lancamento de CXA Automático.\r"))
    << leitura.toStdString();
  EXPECT_TRUE(leitura.endsWith("\rEDatabaseError"));
  // Within the update the reading's failure is wrapped again.
  EXPECT_TRUE(mensagemDe([&] { bo->atualizaPeriodoLancamento("01", "10/03/2024", "A", 0, 0); })
                .startsWith("Não foi possível atualizar as inf. de 'Dia Anter./Post.' de Caixa.\r"
                            "Não foi possível buscar a inf. de\r"));
}

// Openings of user BETO: closed, half-closed either way, and open ones.
class Pc2CaixaAberto : public TesteComBanco {
protected:
  void SetUp() override
  {
    TesteComBanco::SetUp();
    const auto abertura = [&](const char* usuario, const char* data, const char* hora, const char* fecha,
                              const char* horaFecha, int ecf, int idCaixa, const char* turno) {
      executar(QString("INSERT INTO ABERTURACAIXA (USUARIO, DT_ABERTURA, HORA_AB, DT_FECHA, HORA_FH, CODEMPRESA, "
                       "CODTURNO, ABERTURAECF, IDCAIXA) VALUES ('%1', '%2', '%3', %4, %5, '01', '%6', %7, %8)")
                 .arg(usuario, data, hora, fecha, horaFecha, turno)
                 .arg(ecf)
                 .arg(idCaixa));
    };
    abertura("BETO", "10.04.2024", "08:00", "'10.04.2024'", "'18:00'", 0, 1, "01"); // closed
    abertura("BETO", "10.04.2024", "09:00", "NULL", "'18:00'", 0, 1, "03");         // closing time only
    abertura("BETO", "10.04.2024", "10:00", "'10.04.2024'", "NULL", 0, 1, "04");    // closing date only
    abertura("BETO", "11.04.2024", "08:00", "NULL", "NULL", 0, 3, "02");            // open
    abertura("BETO", "11.04.2024", "09:00", "NULL", "NULL", 1, 5, "09");            // open, fiscal printer
    abertura("ANA", "12.04.2024", "08:00", "NULL", "NULL", 0, 0, "05");             // another user's
  }
};

// The count tells an open cash by its missing closing time, the shift lookup
// by its missing closing date: a half-written closing is open for one of them.
TEST_F(Pc2CaixaAberto, CadaConsultaPelaSuaColunaDeFechamento)
{
  struct Caso {
    const char* empresa;
    const char* usuario;
    int ecf;
    QDate data;
    int idCaixa;
    bool existe;
    const char* turno; // for the cases with a date
  };
  const QDate zero(1899, 12, 30);
  const Caso casos[] = {
    // 10/04: the closing date only is open for the count, the closing time
    // only is open for the shift.
    {"01", "BETO", 0, QDate(2024, 4, 10), 0, true, "03"},
    {"01", "BETO", 0, QDate(2024, 4, 10), 1, true, "03"},
    {"01", "BETO", 0, zero, 0, true, nullptr}, // any date
    {"01", "BETO", 0, QDate(), 0, true, nullptr},
    {"01", "BETO", 0, QDate(2024, 4, 11), 0, true, "02"},
    {"01", "BETO", 0, QDate(2024, 4, 11), 3, true, "02"},
    {"01", "BETO", 0, QDate(2024, 4, 11), 5, false, nullptr},
    {"01", "BETO", 1, QDate(2024, 4, 11), 5, true, "09"},
    {"01", "BETO", 1, QDate(2024, 4, 10), 0, false, ""},
    {"02", "BETO", 0, QDate(2024, 4, 11), 0, false, ""},
    {"01", "CARLA", 0, zero, 0, false, nullptr},
    {"01", "ANA", 0, QDate(2024, 4, 12), 0, true, "05"},
  };
  TAberturacaixaDao dao(TConexao::get()->getConexao());
  for (const Caso& c : casos) {
    SCOPED_TRACE(QString("%1 %2 ecf %3 %4 caixa %5").arg(c.empresa, c.usuario).arg(c.ecf).arg(c.data.toString()).arg(c.idCaixa).toStdString());
    EXPECT_EQ(dao.ExisteCaixaAberto(c.empresa, c.usuario, c.ecf, c.data, c.idCaixa), c.existe);
    if (c.turno) EXPECT_EQ(dao.BuscarTurnoAberto(c.empresa, c.usuario, c.data, c.ecf), c.turno);
  }
  // Closing the open cash by its time alone closes it for the count only;
  // its date then closes it for the shift too.
  const QDate dia(2024, 4, 11);
  executar("UPDATE ABERTURACAIXA SET HORA_FH = '17:00' WHERE CODTURNO = '02'");
  EXPECT_FALSE(dao.ExisteCaixaAberto("01", "BETO", 0, dia, 0));
  EXPECT_EQ(dao.BuscarTurnoAberto("01", "BETO", dia, 0), "02");
  executar("UPDATE ABERTURACAIXA SET DT_FECHA = '11.04.2024' WHERE CODTURNO = '02'");
  EXPECT_EQ(dao.BuscarTurnoAberto("01", "BETO", dia, 0), "");
}

TEST_F(Pc2CaixaAberto, FalhaDaConsultaChegaComoVeio)
{
  executar("ALTER TABLE ABERTURACAIXA DROP IDCAIXA");
  TConexao::get()->descartarConexao();
  TAberturacaixaDao dao(TConexao::get()->getConexao());
  const QString falha = mensagemDe([&] { dao.ExisteCaixaAberto("01", "BETO", 0, QDate(2024, 4, 11), 3); });
  EXPECT_NE(falha, "(nenhum erro)");
  EXPECT_FALSE(falha.startsWith("Ocorreu um erro ao tentar consulta")) << falha.toStdString();
  EXPECT_TRUE(dao.ExisteCaixaAberto("01", "BETO", 0, QDate(2024, 4, 11), 0)) << "without a cash id the column is not read";
}
