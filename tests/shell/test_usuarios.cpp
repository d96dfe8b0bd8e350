// The user record, its DAO and the user service on a real database.
#include "UBancoTeste.h"
#include "core/bd/UConexaoBanco.h"
#include "core/bd/UConexao.h"
#include "core/bd/UConsulta.h"
#include "core/funcoes/UCredenciais.h"
#include "core/sessao/UCadusua.h"
#include "core/sessao/UCadusuaDao.h"
#include "core/sessao/UUsuarioBO.h"
#include "shell/usuarios/USenhaUsuario.h"
#include <gtest/gtest.h>

namespace {

class Usuarios : public TesteComBanco {
protected:
  // A user with the given extra columns ("COLUNA" -> SQL literal).
  void usuario(const QString& nome, const QList<QPair<QString, QString>>& extras = {})
  {
    QStringList colunas{"USUARIO", "NOME"}, valores{"'" + nome + "'", "'Nome de " + nome.trimmed() + "'"};
    for (const auto& e : extras) {
      colunas << e.first;
      valores << e.second;
    }
    executar("INSERT INTO CADUSUA (" + colunas.join(", ") + ") VALUES (" + valores.join(", ") + ")");
  }
  QStringList nomes(const std::unique_ptr<TColCadusua>& lista)
  {
    QStringList r;
    if (lista)
      for (int i = 0; i < lista->Count(); ++i) r << lista->Items(i)->GetUsuario();
    return r;
  }
};

TEST_F(Usuarios, MapeiaAColunaDeCadaTipoEApara)
{
  usuario("JOAO  ", {{"SENHA", "'" + FCodificaSenha("ABC", 8) + "'"},
                     {"PERCDESCMAX", "12.5"},
                     {"TEMPOOCIOSO", "15"},
                     {"VERSION", "'05.03.2024 10:20:30'"},
                     {"PESQCLIENTECPFCNPJ", "1"},
                     {"EXCLUIRITEMDAV", "2"},
                     {"BAIXANEGATIVACAOCLIENTE", "0"},
                     {"EXIBE_STATUS_TORVALINO", "1"},
                     {"TPLANCBANCARIO", "'01/02/'"},
                     {"CODIGOALEATORIO", "77"},
                     {"DIGITAL1", "'T1'"}});
  const auto u = TUsuarioBO::get()->BuscaUsuario("JOAO");
  ASSERT_TRUE(u);
  EXPECT_EQ(u->GetUsuario(), "JOAO");
  EXPECT_EQ(u->GetNome(), "Nome de JOAO");
  EXPECT_TRUE(FSenhaConfere(u->GetSenha(), "ABC"));
  EXPECT_DOUBLE_EQ(u->GetPercdescmax(), 12.5);
  EXPECT_EQ(u->GetTempoocioso(), 15);
  EXPECT_EQ(u->GetVersion(), QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30)));
  EXPECT_TRUE(u->GetPesqClienteCPFCNPJ());
  EXPECT_FALSE(u->GetExcluirItemDAV()) << "a flag is true only for 1";
  EXPECT_FALSE(u->GetBaixaNegativacaoCliente());
  EXPECT_TRUE(u->GetExibeStatusTorvaLino());
  EXPECT_EQ(u->GetTpLancBancario(), "01/02/");
  EXPECT_EQ(u->GetDigital1(), "T1");
  EXPECT_EQ(u->GetCodigoAleatorio(), 0) << "never read by the DAO";
  // Dictionary defaults of a new row.
  EXPECT_EQ(u->GetGerente(), "N");
  EXPECT_EQ(u->GetAtivo(), "S");
  EXPECT_EQ(u->GetTipospedidocancela(), "51/55/56");
  EXPECT_EQ(u->GetImprimeRelOutrasFiliais(), 1);
  EXPECT_EQ(u->GetNivelPermissaoPesquisa(), 3);
  EXPECT_FALSE(TUsuarioBO::get()->BuscaUsuario("NINGUEM"));
}

TEST_F(Usuarios, ColunasNovasAusentesGuardamOPadraoDoModelo)
{
  TCadusua novo;
  EXPECT_EQ(novo.GetImprimeRelOutrasFiliais(), 1);
  EXPECT_TRUE(novo.GetInformaTaxaJurosPrevenda());
  EXPECT_TRUE(novo.GetConsultaPedidosFaturados());
  EXPECT_TRUE(novo.GetConsultaPedidosNaoFaturados());
  EXPECT_FALSE(novo.GetPermissaoAbaPreco());
  EXPECT_TRUE(novo.GetUsuario().isEmpty());

  usuario("ANA", {{"INFORMATAXAJUROSPREVENDA", "0"}, {"IMPRIMERELOUTRASFILIAIS", "0"}});
  auto u = TUsuarioBO::get()->BuscaUsuario("ANA");
  EXPECT_FALSE(u->GetInformaTaxaJurosPrevenda());
  EXPECT_EQ(u->GetImprimeRelOutrasFiliais(), 0);

  executar("ALTER TABLE CADUSUA DROP INFORMATAXAJUROSPREVENDA");
  executar("ALTER TABLE CADUSUA DROP IMPRIMERELOUTRASFILIAIS");
  executar("ALTER TABLE CADUSUA DROP HABILITAPRECODECUSTOORDPROD");
  TConexao::get()->descartarConexao();
  u = TUsuarioBO::get()->BuscaUsuario("ANA");
  ASSERT_TRUE(u) << "the one-user read skips the missing columns";
  EXPECT_TRUE(u->GetInformaTaxaJurosPrevenda());
  EXPECT_EQ(u->GetImprimeRelOutrasFiliais(), 1);
  // The list always reads HABILITAPRECODECUSTOORDPROD.
  EXPECT_TRUE(mensagemDe([] { TUsuarioBO::get()->ListaUsuarios("", true, false); })
                .startsWith("Falha ao buscar dados de todos os usuários.\r"));
}

TEST_F(Usuarios, FalhaDeLeituraNomeiaOUsuario)
{
  executar("ALTER TABLE CADUSUA DROP NOME");
  TConexao::get()->descartarConexao();
  EXPECT_TRUE(mensagemDe([] { TUsuarioBO::get()->BuscaUsuario("ADMIN"); })
                .startsWith("Falha ao buscar dados do usuário \"ADMIN\".\r"));
}

TEST_F(Usuarios, ListaDeixaOAdminDeForaSalvoPedido)
{
  usuario("BETO");
  usuario("CARLA", {{"ATIVO", "'N'"}});
  TUsuarioBO* bo = TUsuarioBO::get();
  struct Caso {
    QString ordem;
    bool admin, ativos;
    QStringList esperado;
  };
  for (const Caso& c : {Caso{"", false, false, {"BETO", "CARLA"}}, Caso{"USUARIO DESC", false, false, {"CARLA", "BETO"}},
                        Caso{"USUARIO DESC", true, false, {"CARLA", "BETO", "ADMIN"}},
                        Caso{"", true, true, {"ADMIN", "BETO"}}, Caso{"NOME DESC", false, true, {"BETO"}}})
    EXPECT_EQ(nomes(bo->ListaUsuarios(c.ordem, c.admin, c.ativos)), c.esperado) << c.ordem.toStdString();

  executar("UPDATE CADUSUA SET ATIVO = 'N'");
  EXPECT_FALSE(bo->ListaUsuarios("USUARIO", true, true)) << "no row gives no list";
  executar("DELETE FROM CADUSUA");
  EXPECT_FALSE(bo->ListaUsuarios("", true, false));
  EXPECT_EQ(TCadusuaDao(conexao()).MontaSqlLista("", true),
            "SELECT * FROM CADUSUA  WHERE CADUSUA.ATIVO = 'S'  ORDER BY USUARIO");
}

TEST_F(Usuarios, PermissaoDaListaDeClientes)
{
  usuario("BETO");
  usuario("CARLA");
  TUsuarioBO* bo = TUsuarioBO::get();
  // Nobody singled out: everybody, even a name not in the table.
  for (const char* u : {"BETO", "CARLA", "FULANO"}) EXPECT_TRUE(bo->PossuiPermissaoListaClientes(u)) << u;

  EXPECT_TRUE(bo->ConcedePermissaoListaClientes("BETO"));
  EXPECT_EQ(valor("SELECT PERMISSAOLISTACLIENTES FROM CADUSUA WHERE USUARIO = 'BETO'").toInt(), 1);
  EXPECT_TRUE(bo->PossuiPermissaoListaClientes("BETO"));
  EXPECT_FALSE(bo->PossuiPermissaoListaClientes("CARLA")) << "NULL";
  EXPECT_FALSE(bo->PossuiPermissaoListaClientes("FULANO")) << "no row";
  executar("UPDATE CADUSUA SET PERMISSAOLISTACLIENTES = 5 WHERE USUARIO = 'CARLA'");
  EXPECT_TRUE(bo->PossuiPermissaoListaClientes("CARLA")) << "any value but 0";

  EXPECT_TRUE(bo->RetiraPermissaoListaClientes("CARLA"));
  EXPECT_FALSE(bo->PossuiPermissaoListaClientes("CARLA"));
  EXPECT_TRUE(bo->RetiraPermissaoListaClientes("BETO"));
  EXPECT_TRUE(bo->PossuiPermissaoListaClientes("CARLA")) << "nobody singled out again";

  executar("ALTER TABLE CADUSUA DROP PERMISSAOLISTACLIENTES");
  TConexao::get()->descartarConexao();
  EXPECT_TRUE(mensagemDe([&] { bo->ConcedePermissaoListaClientes("BETO"); })
                .startsWith("Erro ao conceder permissões na lista de clientes.\rMotivo: Ocorreu um erro ao tentar "
                            "apagar os dados da TCadusuaDao.\rMotivo: "));
  EXPECT_TRUE(mensagemDe([&] { bo->RetiraPermissaoListaClientes("BETO"); })
                .startsWith("Erro ao retirar permissões na lista de clientes.\rMotivo: Ocorreu um erro"));
}

TEST_F(Usuarios, PesquisaPorCpfCnpj)
{
  usuario("BETO", {{"PESQCLIENTECPFCNPJ", "1"}});
  usuario("CARLA");
  EXPECT_TRUE(TUsuarioBO::get()->PermitePesqClienteCPFCNPJ("BETO"));
  EXPECT_FALSE(TUsuarioBO::get()->PermitePesqClienteCPFCNPJ("CARLA"));
  EXPECT_FALSE(TUsuarioBO::get()->PermitePesqClienteCPFCNPJ("FULANO"));
}

TEST_F(Usuarios, TurnoDoCaixaAindaAberto)
{
  const auto abertura = [&](const QString& hora, const QString& turno, const QString& fecha, const QString& horaFecha,
                            int ecf) {
    executar("INSERT INTO ABERTURACAIXA (USUARIO, DT_ABERTURA, HORA_AB, CODEMPRESA, CODTURNO, DT_FECHA, HORA_FH, "
             "ABERTURAECF) VALUES ('BETO', '10.04.2024', '" + hora + "', '01', '" + turno + "', " + fecha +
             ", " + horaFecha + ", " + QString::number(ecf) + ")");
  };
  abertura("08:00", "01", "'10.04.2024'", "'18:00'", 0); // closed
  abertura("08:30", "06", "'10.04.2024'", "NULL", 1);    // closing date written: closed for the shift
  const QDate dia(2024, 4, 10);
  TUsuarioBO* bo = TUsuarioBO::get();
  EXPECT_EQ(bo->BuscaTurnoAberto("01", "BETO", 0, dia), "");
  EXPECT_EQ(bo->BuscaTurnoAberto("01", "BETO", 1, dia), "");
  abertura("09:00", "08", "NULL", "'18:00'", 1); // closing time written, closing date not: still open
  EXPECT_EQ(bo->BuscaTurnoAberto("01", "BETO", 1, dia), "08") << "the shift is told open by its closing date";
  abertura("10:00", "02", "NULL", "NULL", 0);
  EXPECT_EQ(bo->BuscaTurnoAberto("01", "BETO", 0, dia), "02");
  EXPECT_EQ(bo->BuscaTurnoAberto("02", "BETO", 0, dia), "");
  EXPECT_EQ(bo->BuscaTurnoAberto("01", "BETO", 0, dia.addDays(1)), "");
  executar("ALTER TABLE ABERTURACAIXA DROP CODTURNO");
  TConexao::get()->descartarConexao();
  EXPECT_TRUE(mensagemDe([&] { bo->BuscaTurnoAberto("01", "BETO", 0, dia); })
                .startsWith("Ocorreu um erro ao tentar consulta os dados da TAberturacaixaDao.\rMotivo: "));
}

TEST(SenhaUsuario, FormaArmazenadaEConferencia)
{
  const QString gravada = FSenhaArmazenada("ABC");
  EXPECT_EQ(gravada.size(), 24);
  EXPECT_EQ(gravada, FCodificaSenha("ABC", 8)) << "the form the other programs read";
  EXPECT_TRUE(FSenhaConfere(gravada, " ABC "));
  EXPECT_FALSE(FSenhaConfere(gravada, "abc"));
  EXPECT_FALSE(FSenhaConfere(gravada, "ABCD"));
  EXPECT_FALSE(FSenhaConfere("", "")) << "a user without a password never matches";
  EXPECT_FALSE(FSenhaConfere("xyz", "xyz"));
  EXPECT_EQ(FSenhaDecodificada(gravada).trimmed(), "ABC");
  EXPECT_EQ(FSenhaDecodificada("lixo"), "");
}

} // namespace
