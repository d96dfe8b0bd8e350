// The two columns the open-payables query writes on a payable: the received
// flag and the annotations. Each goes through one update guarded by what the
// user saw: a row changed meanwhile (by another attachment) is refused with
// its message and left alone; a cheque line never reaches a payable; a
// transaction already open on the connection is joined, not committed; any
// failing statement leaves the database as it was.
#include "UApoioCoAPAna.h"
#include "UApoioPagar.h"
#include "UFalhaEmCadaComando.h"
#include "UInvariantesFinanceiros.h"
#include "core/bd/UConexoesPrograma.h"
#include "payables/queries/UConsultaCoAPAna.h"
#include <memory>

namespace {

TLinhaCoAPAna caLinha(const char* emp, const char* tipo, const char* cod, const char* forn, const char* recebido,
                      bool cheque = false)
{
  TLinhaCoAPAna l;
  l.CodEmpresa = QString::fromUtf8(emp);
  l.TipoDocto = QString::fromUtf8(tipo);
  l.CodDocto = QString::fromUtf8(cod);
  l.CodFornec = QString::fromUtf8(forn);
  l.DoctoRecebido = QString::fromUtf8(recebido);
  l.Cheque = cheque;
  return l;
}

} // namespace

class CaGravacao : public CaTesteConsulta {
protected:
  TConexaoBanco* db() { return TConexoesPrograma::get()->DbOrvalis(); }
  QString recebido(const char* cod)
  {
    return valor(QStringLiteral("SELECT COALESCE(DOCTORECEBIDO, '-') FROM DOCUPAG WHERE CODDOCTO = '%1'")
                   .arg(QString::fromUtf8(cod)))
      .toString();
  }
  QString anotacoes(const char* cod)
  {
    return valor(QStringLiteral("SELECT COALESCE(ANOTACOES, '-') FROM DOCUPAG WHERE CODDOCTO = '%1'")
                   .arg(QString::fromUtf8(cod)))
      .toString();
  }
};

TEST_F(CaGravacao, DocumentoRecebidoGravadoSoComoFoiVisto)
{
  // A payable of type "CH" with the code a cheque line shows: never touched by the cheque.
  documento("01", "CH", "123456", "000001", "2024-03-08", "01", 5, 0, 0, 0, "1", "N", "DOCUMENTO CH");
  executar("UPDATE DOCUPAG SET DOCTORECEBIDO = NULL WHERE CODDOCTO = 'D2'");
  const struct {
    const char* caso;
    const char* cod;
    TLinhaCoAPAna linha;
    const char* antes;  // written by another attachment first (nullptr: nothing)
    const char* novo;
    const char* erro;   // nullptr: written
    const char* fica;
  } casos[] = {
    {"não recebido passa a recebido", "N1", caLinha("01", "NF", "N1", "000002", "N"), nullptr, "S", nullptr, "S"},
    {"recebido passa a não recebido", "D1", caLinha("01", "DP", "D1", "000001", "S"), nullptr, "N", nullptr, "N"},
    {"sem marca conta como não recebido", "D2", caLinha("02", "DP", "D2", "000001", "N"), nullptr, "S", nullptr, "S"},
    {"código mostrado com brancos", "D5", caLinha("03", "DP", "D5             ", "000003", "N"), nullptr, "S", nullptr,
     "S"},
    {"marcado por outro usuário", "D7", caLinha("02", "DP", "D7", "000002", "N"), "S", "S", kCaDocumentoAlterado, "S"},
    {"desmarcado por outro usuário", "D4", caLinha("01", "DP", "D4", "000008", "S"), "N", "N", kCaDocumentoAlterado,
     "N"},
    {"documento excluído", "XX", caLinha("01", "DP", "XX", "000001", "N"), nullptr, "S", kCaDocumentoInexistente, "-"},
    {"linha de cheque", "123456", caLinha("01", "CH", "123456", "000001", "N", true), nullptr, "S",
     kCaChequeSemDocumento, "N"},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.caso);
    if (c.antes)
      executar(QStringLiteral("UPDATE DOCUPAG SET DOCTORECEBIDO = '%1' WHERE CODDOCTO = '%2'")
                 .arg(QString::fromUtf8(c.antes), QString::fromUtf8(c.cod)));
    const QString erro =
      mensagemDe([&] { PGravaDoctoRecebidoCoAPAna(db(), c.linha, QString::fromUtf8(c.novo)); });
    EXPECT_EQ(erro, c.erro ? QString::fromUtf8(c.erro) : QStringLiteral("(nenhum erro)"));
    const QString ficou = valor(QStringLiteral("SELECT COALESCE(DOCTORECEBIDO, '-') FROM DOCUPAG WHERE CODDOCTO = '%1'")
                                  .arg(QString::fromUtf8(c.cod)))
                            .toString();
    EXPECT_EQ(ficou.isEmpty() ? QStringLiteral("-") : ficou, QString::fromUtf8(c.fica));
    EXPECT_FALSE(db()->emTransacao());
  }
  // Nothing but the flags changed.
  EXPECT_EQ(pgLinhas(conexao(), "SELECT LANCADO FROM PREDATA WHERE CONTA = '123' AND NUMCHEQUE = '456'"),
            QStringList{"-"});
}

// The same race on the embedded engine and through the server.
using CaGravacaoNosDoisModos = TNosDoisModos<CaGravacao>;
ORV_NOS_DOIS_MODOS(CaGravacaoNosDoisModos);

TEST_P(CaGravacaoNosDoisModos, DuasEstacoesMarcamOMesmoDocumentoSoUmaGrava)
{
  std::unique_ptr<TConexaoBanco> outra(pgNovaConexao(caminhoBanco(), "OutraEstacao"));
  const TLinhaCoAPAna vista = caLinha("01", "NF", "N1", "000002", "N");
  // Both saw "N"; the first to write wins, the second is refused.
  EXPECT_EQ(mensagemDe([&] { PGravaDoctoRecebidoCoAPAna(outra.get(), vista, "S"); }), "(nenhum erro)");
  EXPECT_EQ(mensagemDe([&] { PGravaDoctoRecebidoCoAPAna(db(), vista, "S"); }), QString::fromUtf8(kCaDocumentoAlterado));
  EXPECT_EQ(recebido("N1"), "S");

  // The annotations likewise: both read the same text, the second write is refused.
  const TLinhaCoAPAna d1 = caLinha("01", "DP", "D1", "000001", "S");
  QString lidasAqui, lidasLa;
  ASSERT_TRUE(FLeAnotacoesCoAPAna(db(), d1, lidasAqui));
  ASSERT_TRUE(FLeAnotacoesCoAPAna(outra.get(), d1, lidasLa));
  EXPECT_EQ(lidasAqui, QString());
  PGravaAnotacoesCoAPAna(outra.get(), d1, lidasLa, "Entregar na portaria\nfalar com Ana");
  EXPECT_EQ(mensagemDe([&] { PGravaAnotacoesCoAPAna(db(), d1, lidasAqui, "outra coisa"); }),
            QString::fromUtf8(kCaAnotacoesAlteradas));
  EXPECT_EQ(anotacoes("D1"), "Entregar na portaria\nfalar com Ana");
  // Read again, the edit goes through.
  ASSERT_TRUE(FLeAnotacoesCoAPAna(db(), d1, lidasAqui));
  PGravaAnotacoesCoAPAna(db(), d1, lidasAqui, lidasAqui + "\nconferido");
  EXPECT_EQ(anotacoes("D1"), "Entregar na portaria\nfalar com Ana\nconferido");
  // Emptied, then written again from empty.
  PGravaAnotacoesCoAPAna(db(), d1, anotacoes("D1"), QString());
  ASSERT_TRUE(FLeAnotacoesCoAPAna(db(), d1, lidasAqui));
  PGravaAnotacoesCoAPAna(db(), d1, lidasAqui, "nova");
  EXPECT_EQ(anotacoes("D1"), "nova");
  outra->desconectar();
}

TEST_F(CaGravacao, AnotacoesDeChequeOuDocumentoAusenteNaoSaoLidas)
{
  QString texto = "intocado";
  EXPECT_FALSE(FLeAnotacoesCoAPAna(db(), caLinha("01", "CH", "123456", "000001", "N", true), texto));
  EXPECT_FALSE(FLeAnotacoesCoAPAna(db(), caLinha("01", "DP", "ZZZ", "000001", "N"), texto));
  EXPECT_EQ(texto, "intocado");
  // The key takes the first 15 characters of the code shown.
  EXPECT_EQ(FChaveDoctoCoAPAna("  ABC            XYZ"), "ABC");
  EXPECT_EQ(mensagemDe([&] { PGravaAnotacoesCoAPAna(db(), caLinha("01", "DP", "ZZZ", "000001", "N"), "", "x"); }),
            QString::fromUtf8(kCaDocumentoInexistente));
}

TEST_F(CaGravacao, TransacaoAbertaEhAcompanhadaSemConfirmar)
{
  const TLinhaCoAPAna n1 = caLinha("01", "NF", "N1", "000002", "N");
  const TLinhaCoAPAna d1 = caLinha("01", "DP", "D1", "000001", "S");
  // Somebody else's transaction: both writes join it; its rollback undoes them.
  db()->iniciarTransacao();
  PGravaDoctoRecebidoCoAPAna(db(), n1, "S");
  PGravaAnotacoesCoAPAna(db(), d1, "", "dentro");
  EXPECT_TRUE(db()->emTransacao());
  EXPECT_EQ(recebido("N1"), "N");  // not committed
  db()->cancelar();
  EXPECT_EQ(recebido("N1"), "N");
  EXPECT_EQ(anotacoes("D1"), "-");

  // A refusal inside it leaves the owner's work and its transaction alone.
  db()->iniciarTransacao();
  PGravaDoctoRecebidoCoAPAna(db(), n1, "S");
  EXPECT_EQ(mensagemDe([&] { PGravaDoctoRecebidoCoAPAna(db(), n1, "S"); }), QString::fromUtf8(kCaDocumentoAlterado));
  EXPECT_TRUE(db()->emTransacao());
  db()->confirmar();
  EXPECT_EQ(recebido("N1"), "S");
}

TEST_F(CaGravacao, FalhaEmCadaComandoNaoGravaNada)
{
  const QStringList tabelas = {"DOCUPAG", "PREDATA"};
  std::unique_ptr<TConexaoBanco> leitura(pgNovaConexao(caminhoBanco(), "Leitura"));
  teste::verificaFalhaEmCadaComando(leitura.get(), tabelas, [&] {
    try {
      // A failed run leaves "N", as every run saw it.
      PGravaDoctoRecebidoCoAPAna(db(), caLinha("01", "NF", "N1", "000002", "N"), "S");
    } catch (const ECoAPAna&) {
    }
  });
  teste::verificaFalhaEmCadaComando(leitura.get(), tabelas, [&] {
    try {
      const TLinhaCoAPAna d1 = caLinha("01", "DP", "D1", "000001", "S");
      QString vistas;
      FLeAnotacoesCoAPAna(db(), d1, vistas);
      PGravaAnotacoesCoAPAna(db(), d1, vistas, vistas + "x");
    } catch (const ECoAPAna&) {
    }
  });
  EXPECT_FALSE(db()->emTransacao());
  leitura->desconectar();
}

TEST_F(CaGravacao, MarcaDeRecebidoForaDeSeNEhApontada)
{
  executar("UPDATE DOCUPAG SET DOCTORECEBIDO = 'X' WHERE CODDOCTO = 'N1'");
  QStringList regras;
  for (const teste::TViolacao& v : teste::violacoesFinanceiras(conexao())) regras << v.regra;
  EXPECT_EQ(regras, QStringList{"Marca de documento recebido diferente de S e N"});
  executar("UPDATE DOCUPAG SET DOCTORECEBIDO = 'N' WHERE CODDOCTO = 'N1'");
  EXPECT_TRUE(teste::violacoesFinanceiras(conexao()).isEmpty());
}
