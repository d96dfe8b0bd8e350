// Every generated parameter table, on a real database: a model with a
// distinct value in each carried column is written and read back unchanged;
// and a table that lacks its optional columns still loads, those fields
// keeping their start values.
#include "UBancoTeste.h"
#include "core/base/UObjeto.h"
#include "core/bd/UConexaoBanco.h"
#include "params/UMapaModelo.h"
#include "params/UTabelasGeradas.h"
#include <QDateTime>

namespace {

// A value for column i that no other column of the model repeats.
QVariant valorDistinto(const TColunaModelo& c, int i)
{
  switch (c.tipo) {
  case TTipoColuna::Texto: {
    int largura = c.tamanho ? c.tamanho : 60;
    QString t = QStringLiteral("ção%1").arg(i) + QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ").repeated(3);
    if (largura < 5) t = QString::number(i % 10) + QStringLiteral("ZYXW");
    t = t.left(largura);
    if (!(c.opcoes & ocFixo) && largura > 8) t = t.left(largura - 1); // not always the full width
    return (c.opcoes & ocMaiusculas) ? t.toUpper() : t;
  }
  case TTipoColuna::Inteiro: return 100 + i;
  case TTipoColuna::Inteiro64: return qlonglong(5000000000LL + i);
  case TTipoColuna::Real: return (c.opcoes & ocColunaInteira) ? i + 1.0 : i + 0.25;
  case TTipoColuna::DataHora: {
    QDateTime d(QDate(2021, 3, 4).addDays(i), QTime(5, 6, 7));
    if (c.opcoes & ocParamData) d.setTime(QTime(0, 0));
    return d;
  }
  case TTipoColuna::Logico: return true;
  case TTipoColuna::Binario: return QByteArray("\x00\x01\xfe\xff", 4) + QByteArray::number(i);
  case TTipoColuna::Enumeracao: return int(c.nomesEnumeracao().size()) - 1;
  }
  return {};
}

std::string nomeDoCaso(const ::testing::TestParamInfo<int>& info)
{
  return QString::fromLatin1(FTabelasGeradas()[size_t(info.param)].mapa->tabela).remove('_').toStdString();
}

QStringList valoresFiltro(const TTabelaGerada& t, const TObjeto& m)
{
  QStringList r;
  for (const QString& coluna : t.filtro) r << mapa::valor(m, *t.mapa, t.mapa->indice(coluna)).toString();
  return r;
}

// Columns whose value the database decides (identity filled by a trigger).
bool decididaPeloBanco(const TMapaModelo& m, int i)
{
  return (QLatin1String(m.tabela) == QLatin1String("CAMPOSOBRIGATORIOS") ||
          QLatin1String(m.tabela) == QLatin1String("CADASTROCAMPOSROTINA")) &&
         QLatin1String(m[i].coluna) == QLatin1String("ID");
}

// What a column holds that must not show in a failure message.
QString legivel(const TColunaModelo& c, const QVariant& v)
{
  if (QString::fromLatin1(c.coluna).contains(QLatin1String("SENHA")) || QString::fromLatin1(c.coluna).contains(QLatin1String("TOKEN")))
    return QStringLiteral("(oculto)");
  return v.toString();
}

// The tables that have columns read only when present.
std::vector<int> tabelasComOpcionais()
{
  std::vector<int> r;
  for (size_t t = 0; t < FTabelasGeradas().size(); ++t) {
    const TMapaModelo& m = *FTabelasGeradas()[t].mapa;
    for (int i = 0; i < m.quantidade; ++i)
      if (m[i].opcoes & ocSeExistir) {
        r.push_back(int(t));
        break;
      }
  }
  return r;
}

} // namespace

class TabelaGerada : public TesteComBanco, public ::testing::WithParamInterface<int> {
protected:
  const TTabelaGerada& tabela() const { return FTabelasGeradas()[size_t(GetParam())]; }

  std::unique_ptr<TObjeto> modeloPreenchido()
  {
    const TMapaModelo& m = *tabela().mapa;
    std::unique_ptr<TObjeto> modelo(m.criar());
    for (int i = 0; i < m.quantidade; ++i) mapa::definirValor(*modelo, m, i, valorDistinto(m[i], i));
    // Rows that the table's foreign keys point at.
    // The controlled field is numbered by the database: the row points at
    // the number it got.
    if (QLatin1String(m.tabela) == QLatin1String("CAMPOSHABILITADOSUSUARIO")) {
      executar("INSERT INTO CADASTROCAMPOSROTINA (ROTINA, CAMPO) VALUES ('CLIENTES', 'TIPO DE VENDA')");
      mapa::definirValor(*modelo, m, m.indice("ID_CADASTROCAMPOSROTINA"),
                         valor("SELECT MAX(ID) FROM CADASTROCAMPOSROTINA"));
    }
    return modelo;
  }
};

TEST_P(TabelaGerada, GravaELeCadaColunaSemPerda)
{
  const TTabelaGerada& t = tabela();
  const TMapaModelo& m = *t.mapa;
  auto escrito = modeloPreenchido();
  ASSERT_TRUE(t.gravar(conexao(), *escrito));
  auto lido = t.ler(conexao(), valoresFiltro(t, *escrito));
  ASSERT_TRUE(lido) << m.tabela;
  for (int i = 0; i < m.quantidade; ++i) {
    if (decididaPeloBanco(m, i)) continue;
    const QVariant esperado = mapa::valor(*escrito, m, i), obtido = mapa::valor(*lido, m, i);
    EXPECT_EQ(esperado, obtido) << m.tabela << "." << m[i].coluna << ": " << legivel(m[i], esperado).toStdString()
                                << " / " << legivel(m[i], obtido).toStdString();
  }
}

class TabelaComOpcionais : public TabelaGerada {};

TEST_P(TabelaComOpcionais, CarregaSemAsColunasOpcionais)
{
  const TTabelaGerada& t = tabela();
  const TMapaModelo& m = *t.mapa;
  QList<int> opcionais;
  for (int i = 0; i < m.quantidade; ++i)
    if (m[i].opcoes & ocSeExistir) opcionais << i;
  ASSERT_FALSE(opcionais.isEmpty());

  auto escrito = modeloPreenchido();
  ASSERT_TRUE(t.gravar(conexao(), *escrito));
  for (int i : opcionais) executar("ALTER TABLE " + QLatin1String(m.tabela) + " DROP " + QLatin1String(m[i].coluna));
  conexao()->desconectar(); // the next statements see the table as it is now

  auto lido = t.ler(conexao(), valoresFiltro(t, *escrito));
  ASSERT_TRUE(lido);
  const std::unique_ptr<TObjeto> novo(m.criar());
  for (int i = 0; i < m.quantidade; ++i) {
    if (decididaPeloBanco(m, i)) continue;
    QVariant esperado = mapa::valor(*(opcionais.contains(i) ? novo : escrito), m, i);
    if (opcionais.contains(i) && m[i].seAusente) esperado = QString::fromLatin1(m[i].seAusente);
    EXPECT_EQ(esperado, mapa::valor(*lido, m, i)) << m.tabela << "." << m[i].coluna;
  }
}

INSTANTIATE_TEST_SUITE_P(Dicionario, TabelaGerada, ::testing::Range(0, int(FTabelasGeradas().size())), nomeDoCaso);
INSTANTIATE_TEST_SUITE_P(Dicionario, TabelaComOpcionais, ::testing::ValuesIn(tabelasComOpcionais()), nomeDoCaso);
