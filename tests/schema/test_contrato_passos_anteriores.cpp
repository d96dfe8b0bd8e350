// What every step of the older list receives and leaves: its name exactly
// as the list spells it and the record flag on, its name in panel 0 while it
// runs, both panels cleared once it is recorded, the name recorded as given
// (an apostrophe included), and a recorded step never called again.
#include "UPassosAnterioresTeste.h"

using C = TCondicaoPassoAnterior;

class ContratoPassoAnterior : public PassosAnterioresTeste {};

TEST_F(ContratoPassoAnterior, NomeRecebidoGravadoUmaVez)
{
  const char* const nomes[] = {"ATUALIZANDO PASSO D'AGUA", "Atualizando Passo Misto 1.2a",
                               "ATUALIZANDO PASSO COM QUARENTA LETRAS 12"};
  for (const char* nome : nomes) {
    SCOPED_TRACE(nome);
    const QString esperado = QString::fromUtf8(nome);
    ASSERT_LE(esperado.size(), 40);
    erros.clear();
    progresso.clear();
    QStringList chamadas, paineisDurante;
    const auto rodaLista = [&] {
      auto m = motor({});
      m->setLista({{1, nome, V::S, C::Sempre}});
      m->passos() = TRegistroPassosAnteriores();
      m->passos().adiciona(TMomentoPasso::Passos, 1, esperado, true,
                           [&](TAtualizaBaseDados& mm, const QString& s, bool grava) {
                             chamadas << s + (grava ? "|grava" : "|sem gravar");
                             paineisDurante = progresso;
                             mm.fbAtualizaCampo("TESTE_CONTRATO", "C1", "INTEIRO", "", "");
                           });
      m->PExecutaAtualizacaoAnterior();
    };
    falhaDe("DROP TABLE TESTE_CONTRATO");
    rodaLista();
    EXPECT_TRUE(erros.isEmpty()) << erros.join('\n').toStdString();
    EXPECT_EQ(chamadas, QStringList{esperado + "|grava"});
    ASSERT_FALSE(paineisDurante.isEmpty());
    EXPECT_EQ(paineisDurante.last(), "0: " + esperado);
    // The recording clears panel 0, then panel 1.
    ASSERT_GE(progresso.size(), 2);
    EXPECT_EQ(progresso.mid(progresso.size() - 2), (QStringList{"0: ", "1: "}));
    QString literal = esperado;
    literal.replace('\'', QStringLiteral("''"));
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '" + literal + "'"), "1");
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '" + literal.toLower() + "'"),
              esperado == esperado.toLower() ? "1" : "0")
      << "compared as the database compares, case included";

    rodaLista();
    EXPECT_EQ(chamadas.size(), 1) << "a recorded step is not called again";
    EXPECT_EQ(valor("SELECT COUNT(*) FROM SCRIPTS WHERE SCRIPT = '" + literal + "'"), "1");
    sql("DELETE FROM SCRIPTS WHERE SCRIPT = '" + literal + "'");
    EXPECT_FALSE(cn()->emTransacao());
  }
}
