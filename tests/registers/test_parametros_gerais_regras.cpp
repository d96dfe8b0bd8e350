// The general parameters' value rules: stored settings shown and saved back,
// the junction's activation date read from its caption, the release passwords
// (an empty field keeps the stored one) and the batch-complement days.
#include "registers/parametros/UParametrosGeraisRegras.h"
#include <gtest/gtest.h>

using namespace ParametrosGerais;

TEST(ParametrosGeraisRegras, CpfCgcRepetidosIdaEVolta)
{
  // Loading is lossy on purpose of these cases: "2" and an empty setting block like "0", while "X"
  // lets repeats through like "1".
  const struct {
    const char* armazenado;
    bool bloqueia;
    const char* gravado;
  } casos[] = {{"0", true, "0"}, {"2", true, "0"}, {"", true, "0"}, {"1", false, "1"}, {"X", false, "1"}};
  for (const auto& c : casos) {
    EXPECT_EQ(FBloqueiaCpfCgc(c.armazenado), c.bloqueia) << c.armazenado;
    // The saved value comes from the loaded flag, not from the stored text, so a load and save
    // turns "2" into "0" and "X" into "1".
    EXPECT_EQ(FValorBloqueiaCpfCgc(FBloqueiaCpfCgc(c.armazenado)), c.gravado) << c.armazenado;
  }
}

TEST(ParametrosGeraisRegras, LeitorBiometrico)
{
  // The position is one above the stored model ("0" sits at 1), leaving position 0 for no reader.
  // An unknown model such as "lixo" also lands on 0 and is therefore saved back as empty.
  const struct {
    const char* modelo;
    int posicao;
    const char* gravado;
  } casos[] = {{"", 0, ""}, {"0", 1, "0"}, {"1", 2, "1"}, {"lixo", 0, ""}};
  for (const auto& c : casos) {
    EXPECT_EQ(FPosicaoLeitor(c.modelo), c.posicao) << c.modelo;
    EXPECT_EQ(FModeloLeitor(c.posicao), c.gravado) << c.modelo;
  }
}

TEST(ParametrosGeraisRegras, DataDaJuncaoPelaLegenda)
{
  const QString base = "Utilizar a junção de produto e grade na geração de códigos e descrições de documentos "
                       "fiscais \r\r\nData ativação: ";
  EXPECT_EQ(FDataJuncao(base + "05/03/2026"), QDate(2026, 3, 5));
  // Text after the date is ignored.
  EXPECT_EQ(FDataJuncao(base + "05/03/2026 resto"), QDate(2026, 3, 5));
  EXPECT_EQ(FDataJuncao(base), FDataZero());
  EXPECT_EQ(FDataJuncao(base + "   "), FDataZero());
  // An impossible day gives the zero date, the same result as a caption with no date; it doesn't
  // roll over into March.
  EXPECT_EQ(FDataJuncao(base + "31/02/2026"), FDataZero());
  EXPECT_EQ(FDataJuncao("sem data"), FDataZero());
}

TEST(ParametrosGeraisRegras, SenhasDeLiberacao)
{
  const QString vazia = "A senha não pode ficar em Branco !";
  const QString incompativeis = "Senhas incompatíveis ! A sua senha não será gravada nesta condição !";
  // A typed password equal to the stored one is kept even with a blank confirmation; the
  // confirmation decides only when the password differs.
  const struct {
    const char* armazenada;
    const char* digitada;
    const char* confirmacao;
    TDecisaoSenha::Acao acao;
    QString mensagem;
  } casos[] = {
    {"ABC", "", "", TDecisaoSenha::Manter, ""},          // the stored one stays
    {"", "", "", TDecisaoSenha::Recusar, vazia},         // none stored, none typed
    {"ABC", "ABC", "", TDecisaoSenha::Manter, ""},       // the same one typed
    {"ABC", "NOVA", "NOVA", TDecisaoSenha::Gravar, ""},
    {"ABC", "NOVA", "OUTRA", TDecisaoSenha::Recusar, incompativeis},
    {"", "NOVA", "", TDecisaoSenha::Recusar, incompativeis},
  };
  for (const auto& c : casos) {
    // The caller supplies the empty-password message, while the mismatch text comes from the
    // function itself.
    const TDecisaoSenha d = FDecideSenha(c.armazenada, c.digitada, c.confirmacao, vazia);
    EXPECT_EQ(d.acao, c.acao) << c.armazenada << "/" << c.digitada << "/" << c.confirmacao;
    EXPECT_EQ(d.mensagem, c.mensagem);
    // Only a mismatch asks for the fields to be cleared; the empty-password refusal doesn't.
    EXPECT_EQ(d.limparCampos, c.mensagem == incompativeis);
  }
}

TEST(ParametrosGeraisRegras, DiasDoComplementoDeLotes)
{
  // The accepted range is 1 to 120, both ends included, and an empty text means no error.
  EXPECT_EQ(FErroDiasComplemento(0), "Quantidade de dias não pode ser menor que 1.");
  EXPECT_EQ(FErroDiasComplemento(-5), "Quantidade de dias não pode ser menor que 1.");
  EXPECT_EQ(FErroDiasComplemento(1), "");
  EXPECT_EQ(FErroDiasComplemento(120), "");
  EXPECT_EQ(FErroDiasComplemento(121), "Quantidade de dias não pode ser maior que 120.");
}
