// The service-order header model read back through its DAO on a real
// database: every column of OS_OSCABECALHO is a property, in the table's
// order and of its kind, and each one comes back as it was written.
#include "UBancoTeste.h"
#include "params/UMapaModelo.h"
#include "parties/clientes/UOs_oscabecalhoDAO.h"
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The header's properties in order, in groups sharing one kind.
const char* const kPropriedades =
  "Idos_oscabecalho (I); Codempresa, Codcliente (T); Idos_colaboradorfaturamto, Idos_colaboradorcancelmto, "
  "Idos_colaboradorautoriza, Idos_colaboradoraprovacao, Idos_colaboradoriniciou, Idos_colaboradorfechamto, "
  "Idos_colaboradorabertura, Idos_colaboradorexecutor, Idos_colaboradorvendedor, Idos_colaboradorlaudo, "
  "Idos_oscabecalhooriginal, Idos_setor, Idos_motivocancelmto, Idos_motivosuspensao, Idos_motivorecusa, "
  "Idos_tipoatividade, Idos_tipoatendimento, Idos_seguradora, Idos_contrato, Idos_prisma (I); Codprazo, Usuario (T); "
  "Segmento (I); Numerocontrole, Numeroformulario (T); Tipoos, Statusos, Statusatendimento (I); Numerochamado (T); "
  "Datachamado (D); Horachamado (T); Faturarservicospor (I); Dataterminoorcamento (D); Horaterminoorcamento (T); "
  "Datavalidadeorcamento, Dataaberturaos (D); Horaaberturaos (T); Dataprevisaoentrega (D); Horaprevisaoentrega (T); "
  "Datainicioservicos (D); Horainicioservicos (T); Dataterminoservicos (D); Horaterminoservicos (T); "
  "Dataaprovacao (D); Horaaprovacao (T); Datarecusa (D); Horarecusa (T); Dataconclusaolaudo (D); "
  "Horaconclusaolaudo (T); Dataautorizacao (D); Horaautorizacao (T); Dataparalizacao (D); Horaparalizacao (T); "
  "Datacancelamento (D); Horacancelamento (T); Datafechamento (D); Horafechamento (T); Datafaturamento (D); "
  "Horafaturamento, Orcamentonegociado, Clienteavulso, Patrimonioavulso (T); Valornegociado, Valorservicoproprio, "
  "Valorservicoterceiro, Valorpecas, Percdescontoitens, Valordescontoitens, Percentualdesconto, Valordesconto, "
  "Valordeslocamento, Perccomissao, Percdescontofranquia, Percdescontocomissao, Perccomissaosuperior, "
  "Percdesccomissaosuperior, Totaldinheiro, Totalcheque, Totalcontasreceber, Totalconvenio (R); Observacao (T); "
  "Datasaidaempresa (D); Horasaidaempresa (T); Datachegadacliente (D); Horachegadacliente (T); "
  "Datainicioatendimento (D); Horainicioatendimento (T); Dataterminoatendimento (D); Horaterminoatendimento (T); "
  "Datasaidacliente (D); Horasaidacliente (T); Datachegadaempresa (D); Horachegadaempresa (T); Meiotransporte (I); "
  "Placaveiculoutilizado (T); Kminicialveiculo, Kmfinalveiculo (I); Pontoreferencialocal, Marcagarantia, "
  "Nrocontratogarantia, Nrocertificadogarantia, Nronfcompra (T); Datacompra (D); Prazogarantiameses (I); "
  "Nomerevenda, Nroapoliceseguro, Nrosinistro (T); Datasinistro (D); Tipopedido (T); Datacadastro (D); "
  "Horacadastro (T); Dataatualizacao (D); Horaatualizacao, Entreguepor, Telefoneentreguepor, Textolaudotecnico (T); "
  "Horasexcedentes, Valoracrescimo (R); Codtvenda (T)";

// Turns the text above into pairs of name and kind, in the order written: it splits at each
// semicolon, takes the kind from the letter in parentheses and splits the rest at the commas.
// "Codempresa, Codcliente (T)" becomes two text entries.
QList<QPair<QString, TTipoColuna>> propriedadesEsperadas()
{
  QList<QPair<QString, TTipoColuna>> r;
  const QRegularExpression grupo(QStringLiteral("^\\s*(.*)\\((\\w)\\)\\s*$"));
  for (const QString& g : QString::fromLatin1(kPropriedades).split(QLatin1Char(';'))) {
    const auto m = grupo.match(g);
    // Each group must end with its letter in parentheses, because the first character of the
    // capture is read without checking for a match.
    const QChar k = m.captured(2).at(0);
    // Any letter other than I, R or D counts as text, so a mistyped letter shows up as a wrong
    // kind in the comparison.
    const TTipoColuna tipo = k == u'I' ? TTipoColuna::Inteiro
                             : k == u'R' ? TTipoColuna::Real
                             : k == u'D' ? TTipoColuna::DataHora
                                         : TTipoColuna::Texto;
    for (const QString& nome : m.captured(1).split(QLatin1Char(','))) r << qMakePair(nome.trimmed(), tipo);
  }
  return r;
}

// A value of the column's kind that no other column gets; texts fit the
// narrowest column of their kind (the two-character ones).
QVariant valorDistinto(const TColunaModelo& c, int i)
{
  switch (c.tipo) {
  case TTipoColuna::Texto: {
    const QString t = QString::number(i);
    // Keeps the last digits, which change fastest from column to column: index 105 in a
    // two-character column gives "05", index 7 gives "7". A column without a size gets a longer
    // text, "7 texto".
    return c.tamanho > 0 ? t.right(std::max<int>(1, std::min<int>(c.tamanho, t.size()))) : t + QStringLiteral(" texto");
  }
  // Index 0 gives 1 and index 3 gives 31. The value is never zero, so a column left at zero cannot
  // pass for one that was written.
  case TTipoColuna::Inteiro: return i * 10 + 1;
  // A quarter has an exact binary form, so the value read back can be compared for equality
  // without a tolerance.
  case TTipoColuna::Real: return i + 0.25;
  // Midnight is used so that a column keeping only the date loses nothing.
  case TTipoColuna::DataHora: return QDateTime(QDate(2023, 1, 1).addDays(i), QTime(0, 0));
  default: return {};
  }
}

class CabecalhoOS : public TesteComBanco {};

TEST_F(CabecalhoOS, PropriedadesNaOrdemDaTabela)
{
  const TMapaModelo& m = TOs_oscabecalho::mapa();
  const auto esperadas = propriedadesEsperadas();
  // Checks the list itself first, so a slip in the text above is not mistaken for a fault of the
  // map. The next assertion stops the test when the sizes differ, which keeps at(i) within range.
  ASSERT_EQ(esperadas.size(), 122);
  ASSERT_EQ(m.quantidade, int(esperadas.size()));
  for (int i = 0; i < m.quantidade; ++i) {
    EXPECT_EQ(QString::fromLatin1(m[i].propriedade), esperadas.at(i).first) << i;
    // The column name is the property name in capitals, such as Codprazo and CODPRAZO.
    EXPECT_EQ(QString::fromLatin1(m[i].coluna), esperadas.at(i).first.toUpper()) << i;
    EXPECT_EQ(int(m[i].tipo), int(esperadas.at(i).second)) << m[i].coluna;
  }
  // The key flag is expected on the first column, IDOS_OSCABECALHO.
  EXPECT_TRUE(m[0].opcoes & ocChave);
}

TEST_F(CabecalhoOS, CadaColunaVoltaComoFoiGravada)
{
  const TMapaModelo& m = TOs_oscabecalho::mapa();
  TOs_oscabecalho os;
  for (int i = 0; i < m.quantidade; ++i) mapa::definirValor(os, m, i, valorDistinto(m[i], i));
  // These two assignments have to follow the loop, which would overwrite them. The key changes
  // from the generated 1 to the 7 that the filter below looks for, and the customer gets a full
  // eight-digit code.
  os.SetIdos_oscabecalho(7);
  os.SetCodcliente(QStringLiteral("00000001"));
  TOs_oscabecalhoDAO dao(conexao());
  ASSERT_TRUE(dao.inserir(&os));

  const auto lido = dao.BuscarPorFiltro(QStringLiteral(" WHERE IDOS_OSCABECALHO = :PID"), {{QStringLiteral("PID"), 7}});
  ASSERT_TRUE(lido);
  // Compares with the object that was written and not with the generated values, so the two fields
  // set by hand are covered as well.
  for (int i = 0; i < m.quantidade; ++i) EXPECT_EQ(mapa::valor(*lido, m, i), mapa::valor(os, m, i)) << m[i].coluna;
  // No header has key 8, so a search that finds nothing must give an empty result.
  EXPECT_FALSE(dao.BuscarPorFiltro(QStringLiteral(" WHERE IDOS_OSCABECALHO = :PID"), {{QStringLiteral("PID"), 8}}));
}

} // namespace
